#include "core/ipc/single_instance.h"

#include <QLocalSocket>
#include <QStringDecoder>

#include "core/ipc/login_name.h"
#include "core/ipc/peer_user.h"
#include "core/log/log.h"
#include "core/version.h"

namespace dikto {
namespace {

// Connects to the named socket and checks that its owner is this user; null when either fails.
std::unique_ptr<QLocalSocket> connect_to_own_instance(const QString &name) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name);
    if (!socket->waitForConnected(SingleInstance::TIMEOUT_MS)) {
        return nullptr;
    }
    if (!peer_is_same_user(*socket)) {
        log::logger("dikto").warning(
            QStringLiteral("single-instance socket %1 belongs to another user; ignored").arg(name));
        socket->abort();
        return nullptr;
    }
    return socket;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    release();
}

QString SingleInstance::default_socket_name() {
    return QString::fromLatin1(APP_ID) + QLatin1Char('-') + login_name();
}

bool SingleInstance::acquire() {
    if (auto probe = connect_to_own_instance(name_)) {
        probe->disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(name_);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) {
        log::logger("dikto").warning(
            QStringLiteral("cannot listen on %1: %2").arg(name_, server->errorString()));
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::on_new_connection);
    server_ = server;
    return true;
}

bool SingleInstance::send(const QString &verb) {
    auto socket = connect_to_own_instance(name_);
    if (!socket) {
        return false;
    }
    socket->write((verb + QLatin1Char('\n')).toUtf8());
    bool written = true;
    while (written && socket->bytesToWrite() > 0) {
        written = socket->waitForBytesWritten(TIMEOUT_MS);
    }
    socket->disconnectFromServer();
    return written;
}

void SingleInstance::release() {
    if (!server_) {
        return;
    }
    server_->close();
    QLocalServer::removeServer(name_);
    delete server_.data();
    server_ = nullptr;
}

void SingleInstance::on_new_connection() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket *connection = server_->nextPendingConnection();
        if (!peer_is_same_user(*connection)) {
            connection->abort();
            connection->deleteLater();
            continue;
        }
        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection] { drain(connection); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        drain(connection);
    }
}

void SingleInstance::drain(QLocalSocket *connection) {
    while (connection->canReadLine()) {
        const QByteArray line = connection->readLine(MAX_PENDING_LINE_BYTES + 1);
        if (!line.endsWith('\n')) {
            drop_overlong(connection);
            return;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = QString(decoder(line)).trimmed();
        if (decoder.hasError() || text.isEmpty()) {
            continue;
        }
        emit verbReceived(text);
    }
    if (connection->bytesAvailable() > MAX_PENDING_LINE_BYTES) {
        drop_overlong(connection);
    }
}

void SingleInstance::drop_overlong(QLocalSocket *connection) {
    log::logger("dikto").warning(
        QStringLiteral("single-instance connection sent an overlong line; dropped"));
    connection->abort();
    connection->deleteLater();
}

}  // namespace dikto
