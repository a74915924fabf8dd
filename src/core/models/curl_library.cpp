#include "core/models/curl_library.h"

#include "core/platform/runtime_library.h"

#include <memory>
#include <stdexcept>

namespace dikto::models {

namespace {

struct LoadedCurl {
    std::unique_ptr<platform::RuntimeLibrary> library;
    CurlLibrary api{};
};

LoadedCurl load() {
    LoadedCurl loaded;
    try {
        loaded.library = platform::RuntimeLibrary::open({"libcurl.so.4"});
    } catch (const std::runtime_error &error) {
        throw std::runtime_error(
            std::string("cannot load libcurl (install the libcurl4 package): ") + error.what());
    }
    const platform::RuntimeLibrary &curl = *loaded.library;
    CurlLibrary &api = loaded.api;
    curl.resolve("curl_global_init", api.global_init);
    curl.resolve("curl_easy_init", api.easy_init);
    curl.resolve("curl_easy_setopt", api.easy_setopt);
    curl.resolve("curl_easy_perform", api.easy_perform);
    curl.resolve("curl_easy_getinfo", api.easy_getinfo);
    curl.resolve("curl_easy_reset", api.easy_reset);
    curl.resolve("curl_easy_cleanup", api.easy_cleanup);
    curl.resolve("curl_easy_strerror", api.easy_strerror);
    curl.resolve("curl_slist_append", api.slist_append);
    curl.resolve("curl_slist_free_all", api.slist_free_all);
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
