// SPDX-License-Identifier: MIT
#include "service_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace dikto::testing {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string ServiceServer::Received::header(const std::string &name) const {
    const auto found = headers.find(lower(name));
    return found == headers.end() ? std::string() : found->second;
}

bool ServiceServer::Received::has_header(const std::string &name) const {
    return headers.count(lower(name)) > 0;
}

ServiceServer::ServiceServer() : server_(std::make_unique<httplib::Server>()) {
    const auto note_write = [this] {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        if (first_write_ == std::chrono::steady_clock::time_point{}) {
            first_write_ = now;
        }
        last_write_ = now;
    };
    const auto handle = [this, note_write](const httplib::Request &request,
                                           httplib::Response &response) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            Received received{
                request.method, request.path, {}, QByteArray::fromStdString(request.body)};
            for (const auto &[name, value] : request.headers) {
                received.headers.emplace(lower(name), value);
            }
            received_.push_back(std::move(received));
            const auto [first, last] = body_replies_.equal_range(request.path);
            const auto matching = std::find_if(first, last, [&](const auto &entry) {
                return QByteArray::fromStdString(request.body).contains(entry.second.first);
            });
            const auto found = replies_.find(request.path);
            if (matching != last) {
                reply = matching->second.second;
            } else if (found != replies_.end()) {
                reply = found->second;
            } else {
                response.status = 404;
                return;
            }
        }
        response.status = reply.status;
        const auto shared = std::make_shared<Reply>(std::move(reply));
        response.set_chunked_content_provider(
            "text/plain", [this, shared, note_write, next = std::size_t{0}](
                              std::size_t, httplib::DataSink &sink) mutable {
                if (next < shared->chunks.size()) {
                    const QByteArray &chunk = shared->chunks[next++];
                    sink.write(chunk.constData(), static_cast<std::size_t>(chunk.size()));
                    note_write();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return true;
                }
                while (shared->stall && !stopping_ && sink.is_writable()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                sink.done();
                return true;
            });
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that comes before the loop runs is lost, and the destructor would wait for ever.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ServiceServer::~ServiceServer() {
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void ServiceServer::reply(const std::string &path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void ServiceServer::reply_if_body_contains(const std::string &path, const QByteArray &needle,
                                           Reply reply) {
    std::lock_guard lock(mutex_);
    body_replies_.emplace(path, std::pair{needle, std::move(reply)});
}

QString ServiceServer::base_url(const QString &prefix) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_) + prefix;
}

std::vector<ServiceServer::Received> ServiceServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::chrono::steady_clock::time_point ServiceServer::first_write() const {
    std::lock_guard lock(mutex_);
    return first_write_;
}

std::chrono::steady_clock::time_point ServiceServer::last_write() const {
    std::lock_guard lock(mutex_);
    return last_write_;
}

void ServiceServer::forget_writes() {
    std::lock_guard lock(mutex_);
    first_write_ = last_write_ = {};
}

QString ServiceServer::refusing_base_url() {
    // A port the system just handed out and that was closed again without listening.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(socket);
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
}

}  // namespace dikto::testing
