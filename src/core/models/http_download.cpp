#include "core/models/http_download.h"

#include "core/models/curl_library.h"
#include "core/version.h"

#include <QUrl>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

namespace dikto::models {

namespace {

constexpr long BUFFER_BYTES = 262'144;
constexpr long MAX_REDIRECTS = 10;

}  // namespace

struct HttpDownload::State {
    const CurlLibrary &api = curl_library();
    CURL *curl = nullptr;
    HttpLimits limits;
    const Handlers *handlers = nullptr;
    bool started = false;
    bool timed_out = false;
    std::chrono::steady_clock::time_point last_activity;
    curl_off_t uploaded = 0;
    std::exception_ptr failure;
    char error_text[CURL_ERROR_SIZE] = {};

    HttpResponseStart response_start() const {
        long status = 0;
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char *effective_url = nullptr;
        api.easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective_url);
        const QString host =
            effective_url == nullptr ? QString() : QUrl(QString::fromUtf8(effective_url)).host();
        return {status, host};
    }

    // Runs a handler; a throwing one is remembered and ends the transfer.
    template <typename Call>
    bool run(Call &&call) {
        try {
            call();
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }

    bool start_once() {
        if (started) {
            return true;
        }
        started = true;
        return run([this] { handlers->on_start(response_start()); });
    }

    static std::size_t on_body(char *data, std::size_t, std::size_t size, void *user_data) {
        auto *state = static_cast<State *>(user_data);
        state->last_activity = std::chrono::steady_clock::now();
        if (!state->start_once() || state->handlers->should_stop()) {
            return CURL_WRITEFUNC_ERROR;
        }
        return state->run([&] { state->handlers->on_data(data, size); }) ? size
                                                                         : CURL_WRITEFUNC_ERROR;
    }

    // Called by libcurl at least once a second, also while nothing arrives. A request body that
    // is still going out counts as activity, so a long upload is not taken for a silent server.
    static int on_progress(void *user_data, curl_off_t, curl_off_t, curl_off_t,
                           curl_off_t uploaded_now) {
        auto *state = static_cast<State *>(user_data);
        if (state->handlers->should_stop()) {
            return 1;
        }
        if (uploaded_now > state->uploaded) {
            state->uploaded = uploaded_now;
            state->last_activity = std::chrono::steady_clock::now();
        }
        state->timed_out =
            std::chrono::steady_clock::now() - state->last_activity > state->limits.read;
        return state->timed_out ? 1 : 0;
    }
};

HttpDownload::HttpDownload(HttpLimits limits) : state_(std::make_unique<State>()) {
    state_->limits = limits;
    state_->curl = state_->api.easy_init();
    if (state_->curl == nullptr) {
        throw std::runtime_error("cannot create an HTTP client");
    }
}

HttpDownload::~HttpDownload() {
    state_->api.easy_cleanup(state_->curl);
}

void HttpDownload::get(const QString &url, std::int64_t range_from, const Handlers &handlers) {
    HttpRequest request;
    request.url = url;
    request.range_from = range_from;
    send(request, handlers);
}

void HttpDownload::send(const HttpRequest &request, const Handlers &handlers) {
    const CurlLibrary &api = state_->api;
    CURL *curl = state_->curl;
    api.easy_reset(curl);
    state_->handlers = &handlers;
    state_->started = false;
    state_->timed_out = false;
    state_->uploaded = 0;
    state_->last_activity = std::chrono::steady_clock::now();
    state_->failure = nullptr;
    state_->error_text[0] = '\0';

    const std::string address = request.url.toStdString();
    const std::string range = std::to_string(request.range_from) + "-";
    const std::string user_agent = std::string("dikto/") + dikto::VERSION;
    api.easy_setopt(curl, CURLOPT_URL, address.c_str());
    api.easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                    static_cast<long>(state_->limits.connect.count()));
    api.easy_setopt(curl, CURLOPT_BUFFERSIZE, BUFFER_BYTES);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, state_->error_text);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &State::on_body);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, state_.get());
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &State::on_progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, state_.get());
    if (request.range_from > 0) {
        api.easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    }
    if (request.post_body) {
        api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.post_body->constData());
        api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(request.post_body->size()));
    }
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> headers(nullptr, api.slist_free_all);
    for (const std::string &header : request.headers) {
        curl_slist *appended = api.slist_append(headers.get(), header.c_str());
        if (appended == nullptr) {
            throw std::runtime_error("cannot build the request headers");
        }
        headers.release();
        headers.reset(appended);
    }
    if (headers) {
        api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode result = api.easy_perform(curl);
    if (state_->failure) {
        std::rethrow_exception(state_->failure);
    }
    if (result == CURLE_OK && !state_->start_once()) {
        std::rethrow_exception(state_->failure);
    }
    if (state_->timed_out) {
        throw std::runtime_error("timed out: no data from the server for " +
                                 std::to_string(state_->limits.read.count()) + " seconds");
    }
    if (result != CURLE_OK) {
        const std::string detail =
            state_->error_text[0] != '\0' ? state_->error_text : api.easy_strerror(result);
        throw std::runtime_error(detail);
    }
}

}  // namespace dikto::models
