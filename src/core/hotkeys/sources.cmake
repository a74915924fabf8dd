# SPDX-License-Identifier: MIT
# The Windows and macOS backends are plain logic over a layer interface, built and tested
# everywhere; only the layers that call the system are built on their own platform.
dikto_platform_sources(dikto_hotkeys_sources
  ALL
    combo.cpp combo.h
    combo_matcher.cpp combo_matcher.h
    default_hotkey_backends.cpp default_hotkey_backends.h
    double_tap_detector.cpp double_tap_detector.h
    hotkey_backend.cpp hotkey_backend.h
    hotkey_manager.cpp hotkey_manager.h
    macos/event_tap_layer.h
    macos/macos_gestures.cpp macos/macos_gestures.h
    macos/macos_hotkey_backend.cpp macos/macos_hotkey_backend.h
    macos_input_monitoring.h
    windows/hotkey_message_layer.h
    windows/windows_combo.cpp windows/windows_combo.h
    windows/windows_hotkey_backend.cpp windows/windows_hotkey_backend.h
  LINUX
    linux/evdev_hotkey_backend.cpp linux/evdev_hotkey_backend.h
    linux/evdev_reader.cpp linux/evdev_reader.h
    linux/input_device_layer.h
    linux/kernel_input_devices.cpp linux/kernel_input_devices.h
    linux/modifier_key_codes.cpp linux/modifier_key_codes.h
    linux/portal_hotkey_backend.cpp linux/portal_hotkey_backend.h
    linux/portal_shortcuts.cpp linux/portal_shortcuts.h
    linux/x11_hotkey_backend.cpp linux/x11_hotkey_backend.h
    linux/xrecord_listener.cpp linux/xrecord_listener.h
  WINDOWS
    windows/win32_hotkey_messages.cpp windows/win32_hotkey_messages.h
  MACOS
    macos/quartz_event_tap.cpp macos/quartz_event_tap.h)
