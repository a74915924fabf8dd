#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace dikto::audio {

// A shared library opened at run time, so that dikto starts and explains itself on machines
// where an optional native component is missing.
class SharedLibrary {
public:
    // Opens the first name the dynamic loader can find; throws std::runtime_error carrying the
    // loader's message when none of them loads.
    static std::unique_ptr<SharedLibrary> open(const std::vector<std::string> &names);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    const std::string &name() const { return name_; }

    // Throws std::runtime_error naming the symbol when the library lacks it.
    template <typename Function>
    Function function(const char *symbol) const {
        return reinterpret_cast<Function>(address(symbol));
    }

private:
    SharedLibrary(void *handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void *address(const char *symbol) const;

    void *handle_;
    std::string name_;
};

}  // namespace dikto::audio
