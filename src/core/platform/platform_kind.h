#pragma once

namespace dikto {

enum class PlatformKind { Linux, MacOS, Windows };

// The platform this program was built for; Linux stands for every other Unix too.
inline constexpr PlatformKind current_platform() {
#if defined(Q_OS_MACOS) || defined(__APPLE__)
    return PlatformKind::MacOS;
#elif defined(_WIN32)
    return PlatformKind::Windows;
#else
    return PlatformKind::Linux;
#endif
}

}  // namespace dikto
