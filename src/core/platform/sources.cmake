# SPDX-License-Identifier: MIT
dikto_platform_sources(dikto_platform_feature_sources
  ALL
    captured_command.cpp captured_command.h
    command_runner.cpp command_runner.h
    desktop_portal.h
    monotonic_clock.h
    native_library.h
    one_shot_event.h
    platform_kind.h
    runtime_library.cpp runtime_library.h
    session_type.h
    streamed_command.cpp streamed_command.h
    system_clipboard.cpp system_clipboard.h
    thread_name.cpp thread_name.h
  POSIX
    posix/posix_native_library.cpp
  WINDOWS
    windows/win32_native_library.cpp)
