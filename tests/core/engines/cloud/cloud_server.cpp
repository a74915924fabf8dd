// SPDX-License-Identifier: MIT
#include "cloud_server.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>

namespace dikto::testing {

namespace {

constexpr int POLL_MS = 20;

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string decoded(const std::string &text) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

bool write_all(int connection, const std::string &bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

std::string head(int status, const std::vector<std::string> &headers, const std::string &length) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nConnection: close\r\n";
    if (!length.empty()) {
        text += "Content-Length: " + length + "\r\n";
    }
    for (const std::string &header : headers) {
        text += header + "\r\n";
    }
    return text + "\r\n";
}

// Reads one request: the head up to its blank line, then Content-Length bytes of body.
bool read_request(int connection, CloudServer::Received &request) {
    std::string data;
    std::size_t head_end = std::string::npos;
    char buffer[65536];
    while (head_end == std::string::npos) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
        head_end = data.find("\r\n\r\n");
    }
    std::istringstream lines(data.substr(0, head_end));
    std::string line;
    std::getline(lines, line);
    std::istringstream request_line(line);
    std::string target;
    request_line >> request.method >> target;
    const std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) {
        std::istringstream pairs(target.substr(question + 1));
        for (std::string pair; std::getline(pairs, pair, '&');) {
            const std::size_t equals = pair.find('=');
            request.query[decoded(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : decoded(pair.substr(equals + 1));
        }
    }
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            request.headers.emplace(lower(line.substr(0, colon)),
                                    value == std::string::npos ? "" : line.substr(value));
        }
    }
    const std::size_t length =
        request.has_header("content-length") ? std::stoull(request.header("content-length")) : 0;
    std::string body = data.substr(head_end + 4);
    while (body.size() < length) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        body.append(buffer, static_cast<std::size_t>(got));
    }
    request.body = QByteArray::fromStdString(body);
    return true;
}

}  // namespace

std::string CloudServer::Received::header(const std::string &name) const {
    const auto found = headers.find(lower(name));
    return found == headers.end() ? std::string() : found->second;
}

bool CloudServer::Received::has_header(const std::string &name) const {
    return headers.count(lower(name)) > 0;
}

CloudServer::CloudServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listener_, 16);
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

CloudServer::~CloudServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

void CloudServer::script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    script_ = std::move(replies);
    next_reply_ = 0;
}

QString CloudServer::host_url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

std::vector<CloudServer::Received> CloudServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

QString CloudServer::refusing_host_url() {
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

void CloudServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MS) <= 0) {
            continue;
        }
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            answer(connection);
        }
    }
}

bool CloudServer::client_still_there(int connection) const {
    pollfd watched{connection, POLLIN, 0};
    if (::poll(&watched, 1, POLL_MS) == 0) {
        return !stopping_;
    }
    char byte = 0;
    return ::recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0 && !stopping_;
}

void CloudServer::answer(int connection) {
    Received request;
    if (!read_request(connection, request)) {
        ::close(connection);
        return;
    }
    Reply reply;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        reply = script_[std::min(next_reply_, script_.size() - 1)];
        ++next_reply_;
    }
    const std::string body = reply.body.toStdString();
    switch (reply.behaviour) {
        case Behaviour::Answer:
            write_all(connection,
                      head(reply.status, reply.headers, std::to_string(body.size())) + body);
            break;
        case Behaviour::Reset: {
            const linger abortive{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            break;
        }
        case Behaviour::Stall:
            write_all(connection,
                      head(reply.status, reply.headers, std::to_string(body.size() + 1)));
            while (client_still_there(connection)) {
            }
            break;
        case Behaviour::Endless: {
            write_all(connection, head(reply.status, reply.headers, {}));
            const std::string block(65536, '[');
            while (!stopping_ && write_all(connection, block)) {
            }
            break;
        }
        case Behaviour::ShortOfSize:
            write_all(connection, head(reply.status, reply.headers, "1000000000000000") + body);
            break;
    }
    ::close(connection);
}

}  // namespace dikto::testing
