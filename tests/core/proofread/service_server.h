// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace dikto::testing {

// A language model service on the loopback interface that answers each route with a scripted,
// streamed reply and keeps every request it received.
class ServiceServer {
public:
    struct Reply {
        int status = 200;
        // Written one after another, each as it is, with a short pause between them.
        std::vector<QByteArray> chunks;
        // Falls silent after the chunks instead of ending the body.
        bool stall = false;
    };

    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;  // names in lower case
        QByteArray body;

        std::string header(const std::string &name) const;
        bool has_header(const std::string &name) const;
    };

    ServiceServer();
    ~ServiceServer();

    void reply(const std::string &path, Reply reply);
    // Taken instead of the path's reply by a request whose body contains `needle`.
    void reply_if_body_contains(const std::string &path, const QByteArray &needle, Reply reply);
    QString base_url(const QString &prefix = {}) const;
    std::vector<Received> received() const;
    // When the first and the latest reply chunk went out; the epoch before any did.
    std::chrono::steady_clock::time_point first_write() const;
    std::chrono::steady_clock::time_point last_write() const;
    void forget_writes();

    // An address on which nothing listens.
    static QString refusing_base_url();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    // Guards replies_, received_ and the write times, shared with the server's handler threads.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::multimap<std::string, std::pair<QByteArray, Reply>> body_replies_;
    std::vector<Received> received_;
    std::chrono::steady_clock::time_point first_write_;
    std::chrono::steady_clock::time_point last_write_;
};

}  // namespace dikto::testing
