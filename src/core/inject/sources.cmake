# SPDX-License-Identifier: MIT
# The Windows and macOS paste rungs are plain logic over a layer interface, built and tested
# everywhere; only the layers that call the system are built on their own platform.
dikto_platform_sources(dikto_inject_sources
  ALL
    clipboard/clipboard.cpp clipboard/clipboard.h
    clipboard/clipboard_backend.cpp clipboard/clipboard_backend.h
    default_ladder_backends.cpp default_ladder_backends.h
    ladder/injection_ladder.cpp ladder/injection_ladder.h
    ladder/injector_backend.cpp ladder/injector_backend.h
    ladder/native_target_rung.h
    macos/accessibility_paste_layer.h
    macos/macos_paste_backend.cpp macos/macos_paste_backend.h
    notify_fn.h
    paste_key.cpp paste_key.h
    router/delivery.h
    router/output_router.cpp router/output_router.h
    windows/foreground_input_layer.h
    windows/windows_paste_backend.cpp windows/windows_paste_backend.h
  LINUX
    linux/command_rung.h
    linux/ibus_backend.cpp linux/ibus_backend.h
    linux/remote_desktop_backend.cpp linux/remote_desktop_backend.h
    linux/remote_desktop_session.cpp linux/remote_desktop_session.h
    linux/typing_rung.cpp linux/typing_rung.h
    linux/wtype_backend.cpp linux/wtype_backend.h
    linux/x11_keyboard_state.cpp linux/x11_keyboard_state.h
    linux/xdotool_backend.cpp linux/xdotool_backend.h
    linux/ydotool_backend.cpp linux/ydotool_backend.h
  WINDOWS
    windows/win32_foreground_input.cpp windows/win32_foreground_input.h
  MACOS
    macos/appkit_applications.h macos/appkit_applications.mm
    macos/quartz_accessibility_paste.cpp macos/quartz_accessibility_paste.h)
