// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>

#include <functional>
#include <memory>
#include <optional>

#include "core/inject/ladder/injector_backend.h"
#include "core/inject/ladder/native_target_rung.h"
#include "core/inject/macos/accessibility_paste_layer.h"
#include "core/platform/platform_kind.h"

namespace dikto {

extern const QString ACCESSIBILITY_HINT;

// The application that was frontmost when a recording stopped.
struct MacOSPasteTarget {
    QString bundle_id;
    qint64 process_id = 0;
    bool operator==(const MacOSPasteTarget &) const = default;
};

// Pastes with a synthetic Command+V, only into the application that was frontmost when the
// recording stopped and is still frontmost now; never into dikto itself and never into a password
// field. Posting events needs the Accessibility permission, which the status reports and
// request_access() asks for. A refusal never demotes the rung.
class MacOSPasteBackend : public InjectorBackend,
                          public NativeTargetRung,
                          public AccessRequestingRung {
public:
    using SetClipboard = std::function<bool(const QString &text)>;

    explicit MacOSPasteBackend(std::shared_ptr<AccessibilityPasteLayer> system,
                               PlatformKind platform = current_platform(),
                               SetClipboard set_clipboard = {});

    QString id() const override { return QStringLiteral("macos-paste"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "macOS Accessibility paste"));
    }

    BackendStatus probe() override;
    bool inject(const QString &text) override;
    bool should_demote_on_failure() const override { return false; }

    BackendStatus request_access() override;

    void capture_target() override;
    std::optional<QVariant> take_target() override;
    void set_target(std::optional<QVariant> target) override;
    void clear_target() override;
    void set_own_window_check(std::function<bool()> check) override {
        own_window_active_ = std::move(check);
    }

private:
    bool own_window_is_active() const;
    std::optional<MacOSPasteTarget> frontmost_target();
    bool is_own_process(qint64 process_id);
    bool focus_is_secure_field();

    const std::shared_ptr<AccessibilityPasteLayer> system_;
    const PlatformKind platform_;
    const SetClipboard set_clipboard_;
    std::function<bool()> own_window_active_;
    std::optional<MacOSPasteTarget> target_;
};

}  // namespace dikto

Q_DECLARE_METATYPE(dikto::MacOSPasteTarget)
