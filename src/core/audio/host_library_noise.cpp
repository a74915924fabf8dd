#include "core/audio/host_library_noise.h"

#include <dlfcn.h>

namespace dikto::audio {
namespace {

void ignore_alsa_message(const char *, int, const char *, int, const char *, ...) {}
void ignore_jack_message(const char *) {}

using AlsaHandler = void (*)(const char *, int, const char *, int, const char *, ...);
using JackHandler = void (*)(const char *);

// Runs the function on the library only when it is already loaded.
template <typename Function, typename Argument>
void set_handler(const char *library, const char *symbol, Argument handler) {
    void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return;
    }
    if (void *function = dlsym(handle, symbol)) {
        reinterpret_cast<Function>(function)(handler);
    }
    dlclose(handle);
}

}  // namespace

void silence_host_library_diagnostics() {
    set_handler<int (*)(AlsaHandler)>("libasound.so.2", "snd_lib_error_set_handler",
                                      &ignore_alsa_message);
    set_handler<void (*)(JackHandler)>("libjack.so.0", "jack_set_error_function",
                                       &ignore_jack_message);
    set_handler<void (*)(JackHandler)>("libjack.so.0", "jack_set_info_function",
                                       &ignore_jack_message);
}

}  // namespace dikto::audio
