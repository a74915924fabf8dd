// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/kernel_input_devices.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

namespace dikto {

std::vector<std::string> KernelInputDevices::list_devices() {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string path = entry.path().string();
        if (entry.path().filename().string().starts_with("event") &&
            ::access(path.c_str(), R_OK) == 0) {
            paths.push_back(path);
        }
    }
    std::ranges::sort(paths);
    return paths;
}

int KernelInputDevices::open_device(const std::string &path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return descriptor >= 0 ? descriptor : -errno;
}

bool KernelInputDevices::reports_key_events(int descriptor) {
    unsigned long types = 0;
    if (::ioctl(descriptor, EVIOCGBIT(0, sizeof(types)), &types) < 0) {
        return false;
    }
    return (types >> EV_KEY) & 1UL;
}

}  // namespace dikto
