#include "core/models/curl_library.h"

#include "core/audio/shared_library.h"

#include <memory>
#include <stdexcept>

namespace dikto::models {

namespace {

struct LoadedCurl {
    std::unique_ptr<audio::SharedLibrary> library;
    CurlLibrary api{};
};

LoadedCurl load() {
    LoadedCurl loaded;
    try {
        loaded.library = audio::SharedLibrary::open({"libcurl.so.4"});
    } catch (const std::runtime_error &error) {
        throw std::runtime_error(
            std::string("cannot load libcurl (install the libcurl4 package): ") + error.what());
    }
    const audio::SharedLibrary &curl = *loaded.library;
    CurlLibrary &api = loaded.api;
    api.global_init = curl.function<decltype(api.global_init)>("curl_global_init");
    api.easy_init = curl.function<decltype(api.easy_init)>("curl_easy_init");
    api.easy_setopt = curl.function<decltype(api.easy_setopt)>("curl_easy_setopt");
    api.easy_perform = curl.function<decltype(api.easy_perform)>("curl_easy_perform");
    api.easy_getinfo = curl.function<decltype(api.easy_getinfo)>("curl_easy_getinfo");
    api.easy_reset = curl.function<decltype(api.easy_reset)>("curl_easy_reset");
    api.easy_cleanup = curl.function<decltype(api.easy_cleanup)>("curl_easy_cleanup");
    api.easy_strerror = curl.function<decltype(api.easy_strerror)>("curl_easy_strerror");
    api.global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
}

}  // namespace

const CurlLibrary &curl_library() {
    // A failed load throws out of the initialiser, so the next download tries again.
    static const LoadedCurl loaded = load();
    return loaded.api;
}

}  // namespace dikto::models
