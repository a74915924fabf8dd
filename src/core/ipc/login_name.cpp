#include "core/ipc/login_name.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <array>

namespace dikto {

QString login_name() {
    for (const char *variable : {"LOGNAME", "USER", "LNAME", "USERNAME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            return value;
        }
    }
#ifndef _WIN32
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd *result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result) {
        return QString::fromLocal8Bit(result->pw_name);
    }
#endif
    return {};
}

}  // namespace dikto
