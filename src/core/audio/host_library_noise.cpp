#include "core/audio/host_library_noise.h"

#include "core/platform/runtime_library.h"

namespace dikto::audio {
namespace {

void ignore_alsa_message(const char *, int, const char *, int, const char *, ...) {}
void ignore_jack_message(const char *) {}

using AlsaHandler = void (*)(const char *, int, const char *, int, const char *, ...);
using JackHandler = void (*)(const char *);

// Runs the function on the library only when it is already loaded.
template <typename Function, typename Argument>
void set_handler(const char *library, const char *symbol, Argument handler) {
    const auto loaded = platform::RuntimeLibrary::find_loaded(library);
    if (loaded == nullptr) {
        return;
    }
    if (void *function = loaded->find(symbol)) {
        reinterpret_cast<Function>(function)(handler);
    }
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
