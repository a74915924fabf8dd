// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>

#include <functional>
#include <memory>
#include <optional>

#include "core/inject/ladder/injector_backend.h"
#include "core/inject/ladder/native_target_rung.h"
#include "core/inject/windows/foreground_input_layer.h"
#include "core/platform/platform_kind.h"

namespace dikto {

// The window that was in front when a recording stopped, and the process that owned it.
struct WindowsPasteTarget {
    quint64 window = 0;  // the full-width window handle
    quint32 process_id = 0;
    bool operator==(const WindowsPasteTarget &) const = default;
};

// Pastes with Ctrl+V, but only into the exact window captured when the recording stopped, and
// only while that same window of that same process is still in front. A refusal means the target
// has gone, not that the mechanism is broken, so the rung is never demoted for it.
class WindowsPasteBackend : public InjectorBackend, public NativeTargetRung {
public:
    using PrepareClipboard = std::function<bool(const QString &text)>;

    // Without a clipboard function the text is put on the system clipboard and given time to
    // settle before the keystroke.
    explicit WindowsPasteBackend(std::shared_ptr<ForegroundInputLayer> input,
                                 PlatformKind platform = current_platform(),
                                 PrepareClipboard prepare_clipboard = {});

    QString id() const override { return QStringLiteral("windows-paste"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Windows foreground Ctrl+V"));
    }

    BackendStatus probe() override;
    bool inject(const QString &text) override;
    bool should_demote_on_failure() const override { return false; }

    void capture_target() override;
    std::optional<QVariant> take_target() override;
    void set_target(std::optional<QVariant> target) override;
    void clear_target() override;

private:
    std::optional<WindowsPasteTarget> foreground_target();
    bool is_own_process(quint32 process_id);

    const std::shared_ptr<ForegroundInputLayer> input_;
    const PlatformKind platform_;
    const PrepareClipboard prepare_clipboard_;
    std::optional<WindowsPasteTarget> target_;
};

}  // namespace dikto

Q_DECLARE_METATYPE(dikto::WindowsPasteTarget)
