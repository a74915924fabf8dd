#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace dikto::testing {

// Bytes of a fixed, repeating pattern that no single wrong byte leaves intact.
QByteArray patterned_bytes(qsizetype size);
// The SHA-256 digest in lower-case hex, as a catalogue names it.
QString sha256_hex(const QByteArray &bytes);

// A real HTTP server on the loopback interface that serves model files in the ways a download
// can go wrong.
class ModelServer {
public:
    enum class Mode {
        HonourRanges,  // 200, or 206 for a range request
        IgnoreRanges,  // always 200 with the whole body
        Status416,
        Status500,
        Stall,     // announces the whole body, sends half of it, then goes silent
        Truncate,  // announces the whole body, sends half of it, then closes the connection
        Redirect,  // 302 to the route's target path
    };

    ModelServer();
    ~ModelServer();

    void serve(const QString &path, const QByteArray &body, Mode mode = Mode::HonourRanges,
               const QString &redirect_target = {});
    QString url(const QString &path) const;
    // The Range headers of the requests for that path, "" for a request without one.
    QStringList range_headers(const QString &path) const;

private:
    struct Route {
        QByteArray body;
        Mode mode = Mode::HonourRanges;
        QString target;
    };

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    // Guards routes_ and requests_, shared with the server's handler threads.
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, QStringList> requests_;
};

}  // namespace dikto::testing
