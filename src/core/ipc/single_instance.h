#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalSocket;

namespace dikto {

// The per-user local socket that keeps one instance running and carries verbs to it: UTF-8
// lines, one verb each. Only processes of the same user can connect, and both ends check the
// other's user id.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr int TIMEOUT_MS = 500;
    // A connection that sends this much without a line feed is dropped.
    static constexpr qint64 MAX_PENDING_LINE_BYTES = 4096;

    explicit SingleInstance(QString name = default_socket_name(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // "se.brightquill.dikto-<login>".
    static QString default_socket_name();

    const QString &name() const { return name_; }
    bool acquire();
    bool send(const QString &verb);
    void release();
    bool is_primary() const { return server_ != nullptr; }

signals:
    void verbReceived(const QString &verb);

private:
    void on_new_connection();
    void drain(QLocalSocket *connection);
    void drop_overlong(QLocalSocket *connection);

    const QString name_;
    QPointer<QLocalServer> server_;
};

}  // namespace dikto
