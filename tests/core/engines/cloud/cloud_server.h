// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dikto::testing {

// A speech service on the loopback interface, written on plain sockets so that it can also
// misbehave the ways a real server or network does: reset the connection, promise a body it never
// sends, fall silent or never end. It answers every request with the next scripted reply (the
// last one repeats) and keeps every request it received.
class CloudServer {
public:
    enum class Behaviour {
        Answer,      // status, headers and body, then the connection is closed
        Reset,       // the connection is reset after the request was read
        Stall,       // a status line and headers, then silence until the client leaves
        Endless,     // a status 200 without a length, then body bytes until the client leaves
        ShortOfSize  // a Content-Length of about a petabyte, then the body, then the end
    };

    struct Reply {
        int status = 200;
        QByteArray body{};
        std::vector<std::string> headers{};  // each "Name: value"
        Behaviour behaviour = Behaviour::Answer;
    };

    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;         // percent-decoded
        std::multimap<std::string, std::string> headers;  // names in lower case
        QByteArray body;

        std::string header(const std::string &name) const;
        bool has_header(const std::string &name) const;
    };

    CloudServer();
    ~CloudServer();
    CloudServer(const CloudServer &) = delete;
    CloudServer &operator=(const CloudServer &) = delete;

    void script(std::vector<Reply> replies);
    // "http://127.0.0.1:{port}"
    QString host_url() const;
    std::vector<Received> received() const;

    // An address on which nothing listens.
    static QString refusing_host_url();

private:
    void serve();
    void answer(int connection);
    bool client_still_there(int connection) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    // Guards script_, next_reply_ and received_, shared between the test and the server thread.
    mutable std::mutex mutex_;
    std::vector<Reply> script_{Reply{}};
    std::size_t next_reply_ = 0;
    std::vector<Received> received_;
};

}  // namespace dikto::testing
