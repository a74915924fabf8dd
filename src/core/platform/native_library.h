// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The system's loader under RuntimeLibrary: dlopen on Linux and macOS (posix/), LoadLibrary on
// Windows (windows/). Only runtime_library.cpp uses it.
namespace dikto::platform::native_library {

// Opens the library (a name the loader searches for, or a path) with its symbols private to it;
// null with the loader's reason in `error` when it does not load.
void *open(const std::string &name, std::string &error);
// The library when the process has already loaded it, without loading it; else null.
void *find_loaded(const std::string &name);
void close(void *handle);
// The symbol's address, or null when the library lacks it.
void *symbol(void *handle, const char *name);

}  // namespace dikto::platform::native_library
