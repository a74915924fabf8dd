#include "core/models/system_memory.h"

#include <QFile>
#include <QList>

#ifdef Q_OS_MACOS
#include <sys/sysctl.h>
#include <sys/types.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cstdint>

namespace dikto::models {

namespace {
constexpr double BYTES_PER_GIB = 1024.0 * 1024.0 * 1024.0;
}

double ram_gb_from_meminfo(const QByteArray &meminfo) {
    for (const QByteArray &line : meminfo.split('\n')) {
        if (!line.startsWith("MemTotal:")) {
            continue;
        }
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const double kibibytes = fields.size() > 1 ? fields[1].toDouble(&ok) : 0.0;
        return ok ? kibibytes / 1024.0 / 1024.0 : FALLBACK_RAM_GB;
    }
    return FALLBACK_RAM_GB;
}

double system_ram_gb() {
#if defined(Q_OS_LINUX)
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) {
        return FALLBACK_RAM_GB;
    }
    // /proc files report a size of 0, so read until the end rather than by size.
    return ram_gb_from_meminfo(meminfo.readAll());
#elif defined(Q_OS_MACOS)
    std::int64_t bytes = 0;
    size_t length = sizeof bytes;
    if (sysctlbyname("hw.memsize", &bytes, &length, nullptr, 0) != 0 || bytes <= 0) {
        return FALLBACK_RAM_GB;
    }
    return static_cast<double>(bytes) / BYTES_PER_GIB;
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) {
        return FALLBACK_RAM_GB;
    }
    return static_cast<double>(status.ullTotalPhys) / BYTES_PER_GIB;
#else
    return FALLBACK_RAM_GB;
#endif
}

}  // namespace dikto::models
