#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace dikto::models {

struct HttpLimits {
    std::chrono::seconds connect{15};
    // The longest a response may stay silent before the transfer is given up.
    std::chrono::seconds read{30};
};

struct HttpResponseStart {
    long status = 0;
    QString host;  // of the URL that answered, after redirects; empty when it has none
};

// One HTTP client (libcurl) for streamed GET requests; redirects are followed, only http and
// https are spoken. Used from one thread at a time.
class HttpDownload {
public:
    explicit HttpDownload(HttpLimits limits);
    ~HttpDownload();
    HttpDownload(const HttpDownload &) = delete;
    HttpDownload &operator=(const HttpDownload &) = delete;

    struct Handlers {
        // Called once with the final response's status before any body bytes.
        std::function<void(const HttpResponseStart &)> on_start;
        // Called with body bytes as they arrive.
        std::function<void(const char *data, std::size_t size)> on_data;
        // Polled while waiting and between reads; true ends the transfer.
        std::function<bool()> should_stop;
    };

    // GET `url`, from byte `range_from` on when it is above 0. An exception thrown by a handler
    // ends the transfer and is raised again here; a transport failure raises std::runtime_error
    // with the transport's message.
    void get(const QString &url, std::int64_t range_from, const Handlers &handlers);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dikto::models
