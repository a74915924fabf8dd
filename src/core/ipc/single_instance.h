#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>

#include "core/ipc/socket_directory.h"

namespace dikto {

// The per-user local socket that keeps one instance running and carries verbs to it: UTF-8
// lines, one verb each. The socket file lives in a folder only this user may enter (see
// socket_directory), and both ends check the other's user id.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr int TIMEOUT_MS = 500;
    // A connection that sends this much without a line feed is dropped.
    static constexpr qint64 MAX_PENDING_LINE_BYTES = 4096;
    // A sender holds a connection only for the moment its line takes, so a few are plenty; beyond
    // this the oldest is dropped, which keeps idle connections from using up the descriptors.
    static constexpr int MAX_CONNECTIONS = 16;
    // A connection is closed this long after it was accepted, whatever it sent.
    static constexpr std::chrono::milliseconds CONNECTION_TIMEOUT{3000};
    // How often a primary checks that its server still listens and, if not, listens again.
    static constexpr std::chrono::milliseconds LISTEN_CHECK_INTERVAL{1000};

    explicit SingleInstance(QString name = default_socket_name(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // "se.brightquill.dikto-<login>".
    static QString default_socket_name();

    const QString &name() const { return name_; }
    // The name inside this user's socket folder; empty when no safe folder could be had.
    const QString &socket_path() const { return path_; }
    // True when this process became the primary instance. False when another instance of this
    // user runs (a verb can go to it), or when no socket could be had (then `start_problem` says
    // why and what to do).
    bool acquire();
    // Why the last acquire could not listen at all; empty when it listened or another instance
    // answered.
    const QString &start_problem() const { return start_problem_; }
    bool send(const QString &verb);
    void release();
    bool is_primary() const { return server_ != nullptr; }

    // For connections accepted from now on.
    void set_connection_timeout(std::chrono::milliseconds timeout) {
        connection_timeout_ = timeout;
    }

signals:
    void verbReceived(const QString &verb);

private:
    bool usable_path();
    bool listen();
    void keep_listening();
    void on_new_connection();
    void make_room_for_connection();
    void drain(QLocalSocket *connection);
    void drop_overlong(QLocalSocket *connection);

    const QString name_;
    const SocketDirectory directory_;
    const QString path_;
    QString start_problem_;
    QPointer<QLocalServer> server_;
    QTimer listen_check_;
    bool listening_lost_ = false;
    std::chrono::milliseconds connection_timeout_ = CONNECTION_TIMEOUT;
    std::deque<QPointer<QLocalSocket>> connections_;  // oldest first
};

}  // namespace dikto
