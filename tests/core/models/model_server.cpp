#include "model_server.h"

#include <thread>

#include <QCryptographicHash>

#include <httplib.h>

#include <chrono>

namespace dikto::testing {

QByteArray patterned_bytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 31) % 251);
    }
    return bytes;
}

QString sha256_hex(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

namespace {
constexpr const char *BINARY = "application/octet-stream";
}

ModelServer::ModelServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        Route route;
        {
            std::lock_guard lock(mutex_);
            requests_[request.path].append(
                QString::fromStdString(request.get_header_value("Range")));
            const auto found = routes_.find(request.path);
            if (found == routes_.end()) {
                response.status = 404;
                return;
            }
            route = found->second;
        }
        const auto body = std::make_shared<QByteArray>(route.body);
        const std::size_t half = static_cast<std::size_t>(body->size() / 2);
        switch (route.mode) {
            case Mode::HonourRanges:
                response.set_content(body->toStdString(), BINARY);
                break;
            case Mode::IgnoreRanges:
                response.status = 200;
                response.set_chunked_content_provider(
                    BINARY, [body](std::size_t offset, httplib::DataSink &sink) {
                        if (offset >= static_cast<std::size_t>(body->size())) {
                            sink.done();
                            return true;
                        }
                        sink.write(body->constData() + offset,
                                   std::min<std::size_t>(65536, body->size() - offset));
                        return true;
                    });
                break;
            case Mode::Status416:
                response.status = 416;
                break;
            case Mode::Status500:
                response.status = 500;
                response.set_content("internal error", "text/plain");
                break;
            case Mode::Stall:
            case Mode::Truncate:
                response.set_content_provider(
                    body->size(), BINARY,
                    [this, body, half, stall = route.mode == Mode::Stall](
                        std::size_t offset, std::size_t, httplib::DataSink &sink) {
                        if (offset < half) {
                            sink.write(body->constData() + offset, half - offset);
                            return true;
                        }
                        while (stall && !stopping_ && sink.is_writable()) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        }
                        return false;
                    });
                break;
            case Mode::Redirect:
                response.set_redirect(route.target.toStdString());
                break;
        }
    });
    // One request per connection, so that a response cut short ends with its connection.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that comes before the loop runs is lost, and the destructor would wait for ever.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ModelServer::~ModelServer() {
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void ModelServer::serve(const QString &path, const QByteArray &body, Mode mode,
                        const QString &redirect_target) {
    std::lock_guard lock(mutex_);
    routes_[path.toStdString()] = {body, mode, redirect_target};
}

QString ModelServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

QStringList ModelServer::range_headers(const QString &path) const {
    std::lock_guard lock(mutex_);
    const auto found = requests_.find(path.toStdString());
    return found == requests_.end() ? QStringList() : found->second;
}

}  // namespace dikto::testing
