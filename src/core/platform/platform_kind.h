#pragma once

#include <QString>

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

// "linux", "macos" or "windows", as the window reads it.
inline QString platform_name(PlatformKind platform) {
    switch (platform) {
        case PlatformKind::MacOS:
            return QStringLiteral("macos");
        case PlatformKind::Windows:
            return QStringLiteral("windows");
        case PlatformKind::Linux:
            break;
    }
    return QStringLiteral("linux");
}

}  // namespace dikto
