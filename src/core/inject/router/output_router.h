#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/notify_fn.h"
#include "core/inject/router/delivery.h"
#include "core/platform/platform_kind.h"

namespace dikto {

class SettingsService;

// Decides where each finished transcript goes (typed into the window that had focus, copied,
// both, or dikto's own editor) by the output mode and the target frozen at the recording's stop.
// Whenever typing is impossible the text ends on the clipboard and the user is told.
class OutputRouter : public QObject {
    Q_OBJECT

public:
    OutputRouter(SettingsService *settings, InjectionLadder *ladder, NotifyFn notify = {},
                 QObject *parent = nullptr, PlatformKind platform = current_platform());

    InjectionLadder *ladder() const { return ladder_; }

    DeliveryContext captureExternalTarget();
    DeliveryResult deliverFinal(const QString &text, bool clipboard_prepared = false,
                                const std::optional<DeliveryContext> &context = std::nullopt);

    // Whether dikto's main window is the active window; set by the shell.
    std::function<bool()> own_window_active;
    // The class of the window with the keyboard focus, where the platform tells (X11); set by the
    // shell.
    std::function<QString()> focused_window_class;
    // Whether the latest non-empty delivery has told the user that the text is on the clipboard.
    bool fallbackNotified = false;

public slots:
    void clearDeliveryContext();
    void deliver(const QString &text) { deliverFinal(text); }
    // Into the window's editor only, typed nowhere.
    void show_in_editor(const QString &text) { emit editorReady(text); }
    bool requestMacOSAccessibility();
    bool openMacOSAccessibilitySettings();

signals:
    void delivered(const QString &kind, const QString &backend_id);
    void editorReady(const QString &text);

private:
    bool own_window_is_active() const;
    DeliveryResult decide(const QString &text, bool clipboard_prepared,
                          const std::optional<DeliveryContext> &context);
    bool copy(const QString &text, bool clipboard_prepared);
    void clipboard_fallback(const QString &text, bool clipboard_prepared,
                            const PasteKeyChoice &paste_key);
    bool has_native_paste_rung() const;

    SettingsService *const settings_;
    InjectionLadder *const ladder_;
    const NotifyFn notify_;
    const PlatformKind platform_;
};

}  // namespace dikto
