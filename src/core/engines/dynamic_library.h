#pragma once

#include <filesystem>
#include <string>

namespace dikto::engines {

// A shared library opened at run time. It stays loaded until the process ends: libraries such as
// whisper.cpp keep thread pools and global state that do not survive being unloaded.
class DynamicLibrary {
public:
    // Throws std::runtime_error with the system loader's message when the library cannot be opened.
    explicit DynamicLibrary(const std::filesystem::path &path);

    // The address of an exported symbol; throws std::runtime_error when it is missing.
    void *symbol(const char *name) const;

private:
    void *handle_ = nullptr;
};

}  // namespace dikto::engines
