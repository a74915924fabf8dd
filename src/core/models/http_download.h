#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

struct HttpRequest {
    QString url;
    // Sent as a POST when set; a GET otherwise.
    std::optional<QByteArray> post_body;
    // Extra request headers, each "Name: value".
    std::vector<std::string> headers;
    // Asks for the body from this byte on when above 0.
    std::int64_t range_from = 0;
    // Off for requests that carry a secret in a header, so that it never reaches another host.
    bool follow_redirects = true;
};

// One HTTP client (libcurl) for streamed requests; only http and https are spoken. Used from one
// thread at a time.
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
    // The general form of get, with the same rules.
    void send(const HttpRequest &request, const Handlers &handlers);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dikto::models
