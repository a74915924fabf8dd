// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/evdev_hotkey_backend.h"

#include <unistd.h>

#include <cerrno>
#include <exception>

#include "core/hotkeys/linux/evdev_reader.h"
#include "core/hotkeys/linux/kernel_input_devices.h"
#include "core/platform/platform_kind.h"
#include "core/platform/thread_name.h"

namespace dikto {
namespace {

const QString INPUT_GROUP_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus",
    "Join the input group: sudo usermod -aG input $USER, then re-login (or run `sg input dikto` "
    "to try without re-login)."));
const QString PERMISSION_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus", "Join the input group: sudo usermod -aG input $USER, then re-login."));

}  // namespace

EvdevHotkeyBackend::EvdevHotkeyBackend(QString modifier, std::shared_ptr<InputDeviceLayer> devices,
                                       QObject *parent)
    : HotkeyBackend(parent),
      modifier_(std::move(modifier)),
      devices_(devices ? std::move(devices) : std::make_shared<KernelInputDevices>()) {}

EvdevHotkeyBackend::~EvdevHotkeyBackend() {
    stop();
    for (std::thread &reader : finishing_) {
        reader.join();
    }
}

BackendStatus EvdevHotkeyBackend::probe() {
    BackendStatus result;
    if (current_platform() != PlatformKind::Linux) {
        result = BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "evdev is Linux-only")));
    } else {
        try {
            result = probe_devices();
        } catch (const std::exception &error) {
            result = BackendStatus::unavailable(QStringLiteral("input devices cannot be read: %1")
                                                    .arg(QString::fromUtf8(error.what())));
        }
    }
    set_status(result);
    return result;
}

BackendStatus EvdevHotkeyBackend::probe_devices() {
    int keyboards = 0;
    for (const std::string &path : devices_->list_devices()) {
        const int descriptor = devices_->open_device(path);
        if (descriptor == -EACCES || descriptor == -EPERM) {
            return BackendStatus::unavailable(
                QStringLiteral(
                    QT_TRANSLATE_NOOP("BackendStatus", "permission denied on /dev/input")),
                PERMISSION_HINT);
        }
        if (descriptor < 0) {
            continue;
        }
        keyboards += devices_->reports_key_events(descriptor) ? 1 : 0;
        ::close(descriptor);
    }
    if (keyboards == 0) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "no readable input devices")),
            INPUT_GROUP_HINT);
    }
    return BackendStatus::ready(QStringLiteral("%1 keyboard device(s)").arg(keyboards));
}

bool EvdevHotkeyBackend::start() {
    stop();
    if (!probe().usable()) {
        return false;
    }
    stop_requested_ = std::make_shared<std::atomic<bool>>(false);
    reader_ = std::thread(
        [this, devices = devices_, modifier = modifier_, stop_requested = stop_requested_] {
            name_this_thread("dikto-evdev");
            EvdevReader reader(devices, modifier, [this] { emit toggleRequested(); });
            reader.run(*stop_requested);
        });
    return true;
}

void EvdevHotkeyBackend::stop() {
    if (!reader_.joinable()) {
        return;
    }
    *stop_requested_ = true;
    finishing_.push_back(std::move(reader_));
}

}  // namespace dikto
