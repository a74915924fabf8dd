// SPDX-License-Identifier: MIT
#include "core/hotkeys/hotkey_manager.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVariantMap>

#include <exception>

#include "core/hotkeys/default_hotkey_backends.h"
#include "core/hotkeys/macos_input_monitoring.h"
#include "core/log/log.h"
#include "core/settings/settings_service.h"

namespace dikto {
namespace {

log::Logger &hotkey_log() {
    return log::logger("dikto.hotkeys");
}

void log_none_available() {
    hotkey_log().info(
        QStringLiteral("no hotkey backend available — use `dikto --toggle` bindings"));
}

const QString CRASH_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus", "This is a bug worth reporting — the app continues without it."));

}  // namespace

HotkeyManager::HotkeyManager(SettingsService *settings, std::optional<Backends> backends,
                             QObject *parent)
    : QObject(parent), settings_(settings), supplied_(backends.has_value()) {
    const Backends initial = supplied_ ? *backends : default_hotkey_backends(*settings_);
    for (HotkeyBackend *backend : initial) {
        adopt(backend);
    }
}

void HotkeyManager::adopt(HotkeyBackend *backend) {
    backend->setParent(this);
    connect(backend, &HotkeyBackend::toggleRequested, this, &HotkeyManager::toggleRequested);
    connect(backend, &HotkeyBackend::pttPressed, this, &HotkeyManager::pttPressed);
    connect(backend, &HotkeyBackend::pttReleased, this, &HotkeyManager::pttReleased);
    connect(backend, &HotkeyBackend::statusChanged, this, &HotkeyManager::statusesChanged);
    connect(backend, &HotkeyBackend::confirmed, this, [this, backend] { on_confirmed(backend); });
    connect(backend, &HotkeyBackend::failed, this, [this, backend] { on_failed(backend); });
    backends_.append(backend);
}

void HotkeyManager::rebuild_backends() {
    for (HotkeyBackend *backend : std::as_const(backends_)) {
        backend->stop();
        // A listener thread may still be finishing; nothing it sends reaches the manager now.
        backend->disconnect(this);
        backend->deleteLater();
    }
    backends_.clear();
    for (HotkeyBackend *backend : default_hotkey_backends(*settings_)) {
        adopt(backend);
    }
}

bool HotkeyManager::is_double_tap(const HotkeyBackend *backend) {
    return backend->id() == QLatin1String("evdev");
}

bool HotkeyManager::start() {
    stop();
    if (!supplied_) {
        rebuild_backends();
    }
    const bool shortcuts = start_shortcuts_from(0);
    start_double_tap();
    if (!shortcuts && double_tap_ == nullptr) {
        log_none_available();
    }
    emit statusesChanged();
    return shortcuts || double_tap_ != nullptr;
}

bool HotkeyManager::start_shortcuts_from(qsizetype first) {
    for (qsizetype index = first; index < backends_.size(); ++index) {
        HotkeyBackend *backend = backends_.at(index);
        if (is_double_tap(backend) || !try_start(backend)) {
            continue;
        }
        if (backend->awaiting_confirmation()) {
            pending_ = backend;
            hotkey_log().info(
                QStringLiteral("hotkeys via %1 wait for the desktop").arg(backend->id()));
        } else {
            active_ = backend;
            hotkey_log().info(QStringLiteral("hotkeys active via %1").arg(backend->id()));
        }
        return true;
    }
    return false;
}

void HotkeyManager::start_double_tap() {
    if (!settings_->evdev_enabled_value()) {
        return;
    }
    for (HotkeyBackend *backend : std::as_const(backends_)) {
        if (is_double_tap(backend) && try_start(backend)) {
            double_tap_ = backend;
            hotkey_log().info(QStringLiteral("double tap active via %1").arg(backend->id()));
            return;
        }
    }
}

void HotkeyManager::on_confirmed(HotkeyBackend *backend) {
    if (backend != pending_) {
        return;
    }
    pending_ = nullptr;
    active_ = backend;
    hotkey_log().info(QStringLiteral("hotkeys active via %1").arg(backend->id()));
    emit statusesChanged();
}

void HotkeyManager::on_failed(HotkeyBackend *backend) {
    if (backend != pending_ && backend != active_) {
        return;
    }
    hotkey_log().info(
        QStringLiteral("hotkey backend %1: %2").arg(backend->id(), backend->status().detail));
    pending_ = nullptr;
    active_ = nullptr;
    backend->stop();
    if (!start_shortcuts_from(backends_.indexOf(backend) + 1) && double_tap_ == nullptr) {
        log_none_available();
    }
    emit statusesChanged();
}

bool HotkeyManager::try_start(HotkeyBackend *backend) {
    try {
        if (backend->probe().usable() && backend->start()) {
            return true;
        }
        hotkey_log().info(
            QStringLiteral("hotkey backend %1: %2").arg(backend->id(), backend->status().detail));
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        hotkey_log().warning(
            QStringLiteral("hotkey backend %1 crashed: %2").arg(backend->id(), text));
        backend->mark_failed(QStringLiteral("crashed: %1").arg(text), CRASH_HINT);
    }
    return false;
}

void HotkeyManager::stop() {
    if (!active_ && !pending_ && !double_tap_) {
        return;
    }
    for (HotkeyBackend **running : {&active_, &pending_, &double_tap_}) {
        if (*running != nullptr) {
            (*running)->stop();
            *running = nullptr;
        }
    }
    emit statusesChanged();
}

void HotkeyManager::restart() {
    if (settings_->hotkeys_enabled_value()) {
        start();
    }
}

QVariantList HotkeyManager::statuses() const {
    QVariantList list;
    for (const HotkeyBackend *backend : backends_) {
        const BackendStatus status = backend->status();
        list.append(
            QVariantMap{{QStringLiteral("id"), backend->id()},
                        {QStringLiteral("name"), backend->name()},
                        {QStringLiteral("state"), status.state},
                        {QStringLiteral("detail"), status.detail},
                        {QStringLiteral("fixHint"), status.fix_hint},
                        {QStringLiteral("active"), backend == active_ || backend == double_tap_
                                                       ? QStringLiteral("yes")
                                                       : QStringLiteral("no")}});
    }
    return list;
}

bool HotkeyManager::requestMacOSInputMonitoring() {
    for (HotkeyBackend *backend : std::as_const(backends_)) {
        if (backend->id() != QLatin1String("macos")) {
            continue;
        }
        auto *access = dynamic_cast<MacOSInputMonitoring *>(backend);
        if (!access) {
            return false;
        }
        const BackendStatus status = access->request_input_monitoring_access();
        emit statusesChanged();
        return status.usable() && settings_->hotkeys_enabled_value() && start();
    }
    return false;
}

bool HotkeyManager::openMacOSInputMonitoringSettings() {
    return QDesktopServices::openUrl(QUrl(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent")));
}

}  // namespace dikto
