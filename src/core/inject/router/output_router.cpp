#include "core/inject/router/output_router.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "core/inject/clipboard/clipboard.h"
#include "core/inject/ladder/native_target_rung.h"
#include "core/settings/settings_service.h"

namespace dikto {
namespace {

NativeTargetRung *native_part(const std::shared_ptr<InjectorBackend> &backend) {
    return dynamic_cast<NativeTargetRung *>(backend.get());
}

bool is_native_paste_id(const QString &id) {
    return id == QLatin1String("macos-paste") || id == QLatin1String("windows-paste");
}

}  // namespace

OutputRouter::OutputRouter(SettingsService *settings, InjectionLadder *ladder, NotifyFn notify,
                           QObject *parent, PlatformKind platform)
    : QObject(parent),
      settings_(settings),
      ladder_(ladder),
      notify_(std::move(notify)),
      platform_(platform) {}

bool OutputRouter::own_window_is_active() const {
    if (!own_window_active) {
        return false;
    }
    try {
        return own_window_active();
    } catch (...) {
        return false;
    }
}

DeliveryContext OutputRouter::captureExternalTarget() {
    DeliveryContext context;
    context.external = !own_window_is_active();
    if (platform_ == PlatformKind::Linux) {
        if (context.external && focused_window_class) {
            context.window_class = focused_window_class();
        }
        return context;
    }
    for (const auto &backend : ladder_->backends()) {
        NativeTargetRung *native = native_part(backend);
        if (native == nullptr) {
            continue;
        }
        if (platform_ == PlatformKind::MacOS) {
            native->set_own_window_check([this] { return own_window_is_active(); });
        }
        native->capture_target();
        if (auto target = native->take_target()) {
            context.native_targets.emplace_back(backend->id(), *target);
        }
    }
    return context;
}

void OutputRouter::clearDeliveryContext() {
    for (const auto &backend : ladder_->backends()) {
        if (NativeTargetRung *native = native_part(backend)) {
            native->clear_target();
        }
    }
}

DeliveryResult OutputRouter::deliverFinal(const QString &text, bool clipboard_prepared,
                                          const std::optional<DeliveryContext> &context) {
    if (context) {
        for (const auto &backend : ladder_->backends()) {
            NativeTargetRung *native = native_part(backend);
            if (native == nullptr) {
                continue;
            }
            std::optional<QVariant> target;
            for (const auto &[rung_id, captured] : context->native_targets) {
                if (rung_id == backend->id()) {
                    target = captured;
                }
            }
            native->set_target(target);
        }
    }
    DeliveryResult result;
    try {
        result = decide(text, clipboard_prepared, context);
    } catch (...) {
        clearDeliveryContext();
        throw;
    }
    clearDeliveryContext();
    if (result.append_to_editor) {
        emit editorReady(text);
    }
    return result;
}

DeliveryResult OutputRouter::decide(const QString &text, bool clipboard_prepared,
                                    const std::optional<DeliveryContext> &context) {
    if (text.isEmpty()) {
        return {.mode = QStringLiteral("empty")};
    }
    fallbackNotified = false;
    const QString mode = settings_->outputMode();
    const bool external = context ? context->external : !own_window_is_active();
    const bool copies = mode == QLatin1String("clipboard") || mode == QLatin1String("both");
    const bool types = mode == QLatin1String("type") || mode == QLatin1String("both");
    const PasteKeyChoice paste_key =
        choose_paste_key(settings_->pasteKey(), context ? context->window_class : QString());

    if (mode == QLatin1String("in_app")) {
        emit delivered(QStringLiteral("in-app"), {});
        return {.mode = QStringLiteral("in-app"), .append_to_editor = true, .external = external};
    }

    if (!external) {
        if (copies) {
            copy(text, clipboard_prepared);
            emit delivered(QStringLiteral("clipboard"), {});
        } else if (mode == QLatin1String("type") && platform_ == PlatformKind::MacOS) {
            set_clipboard(text);
            emit delivered(QStringLiteral("clipboard"), {});
        }
        emit delivered(QStringLiteral("in-app"), {});
        return {.mode = QStringLiteral("in-app"), .append_to_editor = true};
    }

    const DeliveryResult fallback_result{
        QStringLiteral("clipboard-fallback"), {}, false, true, true};
    if (types && own_window_is_active()) {
        clipboard_fallback(text, clipboard_prepared, paste_key);
        emit delivered(QStringLiteral("clipboard-fallback"), {});
        return fallback_result;
    }

    if (platform_ != PlatformKind::Linux && types && has_native_paste_rung()) {
        if (!settings_->autoPaste()) {
            clipboard_fallback(text, clipboard_prepared, paste_key);
            emit delivered(QStringLiteral("clipboard"), {});
            return {.mode = QStringLiteral("clipboard"), .external = true};
        }
        const InjectionResult walk = ladder_->inject(text);
        if (walk.delivered && walk.backend_id != QLatin1String("clipboard")) {
            emit delivered(QStringLiteral("type"), walk.backend_id);
            return {
                .mode = QStringLiteral("type"), .backend_id = walk.backend_id, .external = true};
        }
        if (walk.delivered) {
            fallbackNotified = true;
        } else {
            clipboard_fallback(text, clipboard_prepared, paste_key);
        }
        emit delivered(QStringLiteral("clipboard-fallback"), {});
        return fallback_result;
    }

    if (copies) {
        copy(text, clipboard_prepared);
        emit delivered(QStringLiteral("clipboard"), {});
        if (mode == QLatin1String("clipboard")) {
            return {.mode = QStringLiteral("clipboard"), .external = true};
        }
    }

    if (types) {
        const InjectionResult walk = ladder_->inject(text, paste_key);
        if (walk.delivered) {
            const bool by_clipboard = walk.backend_id == QLatin1String("clipboard");
            fallbackNotified = by_clipboard;
            emit delivered(QStringLiteral("type"), walk.backend_id);
            return {.mode = QStringLiteral("type"),
                    .backend_id = walk.backend_id,
                    .fallback = by_clipboard,
                    .external = true};
        }
        if (set_clipboard(text) && notify_) {
            // Pasting the whole text after a part of it was typed would repeat that part.
            if (walk.stopped_partway) {
                notify_(QCoreApplication::translate("Inject", "Typing stopped partway"),
                        QCoreApplication::translate(
                            "Inject",
                            "Part of the text may already be in the window. The whole text "
                            "is on the clipboard — check before pasting."));
            } else {
                notify_(QCoreApplication::translate("Inject", "Typing failed"),
                        QCoreApplication::translate("Inject",
                                                    "The text is on the clipboard instead. %1")
                            .arg(paste_instruction(paste_key)));
            }
            fallbackNotified = true;
        }
        emit delivered(QStringLiteral("clipboard-fallback"), {});
        return fallback_result;
    }

    return {.mode = mode, .external = true};
}

bool OutputRouter::copy(const QString &text, bool clipboard_prepared) {
    return clipboard_prepared || set_clipboard(text);
}

void OutputRouter::clipboard_fallback(const QString &text, bool clipboard_prepared,
                                      const PasteKeyChoice &paste_key) {
    if (!copy(text, clipboard_prepared) || !notify_) {
        return;
    }
    const QString instruction =
        platform_ == PlatformKind::MacOS
            ? QCoreApplication::translate("Inject", "Paste with %1.")
                  .arg(QCoreApplication::translate("Inject", "Command+V"))
            : paste_instruction(paste_key);
    notify_(QCoreApplication::translate("Inject", "Text copied to clipboard"), instruction);
    fallbackNotified = true;
}

bool OutputRouter::has_native_paste_rung() const {
    for (const auto &backend : ladder_->backends()) {
        if (is_native_paste_id(backend->id())) {
            return true;
        }
    }
    return false;
}

bool OutputRouter::requestMacOSAccessibility() {
    if (platform_ != PlatformKind::MacOS) {
        return false;
    }
    for (const auto &backend : ladder_->backends()) {
        if (auto *requesting = dynamic_cast<AccessRequestingRung *>(backend.get())) {
            backend->status = requesting->request_access();
            emit ladder_->statusesChanged();
            return backend->status.usable();
        }
    }
    return false;
}

bool OutputRouter::openMacOSAccessibilitySettings() {
    if (platform_ != PlatformKind::MacOS) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")));
}

}  // namespace dikto
