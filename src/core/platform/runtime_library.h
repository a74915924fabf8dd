// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dikto::platform {

// A shared library opened at run time rather than linked, so that dikto starts, and explains
// itself, on machines where an optional native component is missing, and so that start-up does not
// pay for libraries it rarely needs. Its symbols stay private to it (RTLD_LOCAL).
class RuntimeLibrary {
public:
    enum class Residency {
        // Closed again when the object goes away.
        Unloadable,
        // Never closed: libraries that keep thread pools, global state or objects alive
        // (whisper.cpp,
        // the Qt sound module) must not be unloaded while the process runs.
        UntilExit,
    };

    // Accepts a loaded candidate, or throws std::runtime_error saying why not (a missing symbol).
    using Acceptance = std::function<void(const RuntimeLibrary &)>;

    // Opens the first candidate (a file name the loader searches for, or a path) that loads and
    // that `accept` takes. Throws std::runtime_error carrying every candidate's reason, joined by
    // "; ".
    static std::unique_ptr<RuntimeLibrary> open(const std::vector<std::string> &candidates,
                                                Residency residency = Residency::Unloadable,
                                                const Acceptance &accept = {});
    // The library when the process has already loaded it, without loading it; else null.
    static std::unique_ptr<RuntimeLibrary> find_loaded(const std::string &name);

    ~RuntimeLibrary();
    RuntimeLibrary(const RuntimeLibrary &) = delete;
    RuntimeLibrary &operator=(const RuntimeLibrary &) = delete;

    // The candidate that loaded.
    const std::string &name() const { return name_; }

    // Throws std::runtime_error naming the library and the symbol when it is missing.
    template <typename Function>
    Function function(const char *symbol) const {
        return reinterpret_cast<Function>(address(symbol));
    }
    // The same, assigning to a function pointer so its type need not be spelled twice.
    template <typename Function>
    void resolve(const char *symbol, Function &function_pointer) const {
        function_pointer = function<Function>(symbol);
    }
    // The symbol's address, or null when the library lacks it.
    void *find(const char *symbol) const;

private:
    RuntimeLibrary(void *handle, std::string name, Residency residency)
        : handle_(handle), name_(std::move(name)), residency_(residency) {}
    void *address(const char *symbol) const;

    void *handle_;
    std::string name_;
    Residency residency_;
};

}  // namespace dikto::platform
