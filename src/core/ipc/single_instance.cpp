#include "core/ipc/single_instance.h"

#include <QLocalSocket>
#include <QStringDecoder>

#include "core/ipc/login_name.h"
#include "core/ipc/peer_user.h"
#include "core/log/log.h"
#include "core/version.h"

namespace dikto {
namespace {

// Connects to the socket and checks that its owner is this user; null when either fails.
std::unique_ptr<QLocalSocket> connect_to_own_instance(const QString &path) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(SingleInstance::TIMEOUT_MS)) {
        return nullptr;
    }
    if (!peer_is_same_user(*socket)) {
        log::logger("dikto").warning(
            QStringLiteral("single-instance socket %1 belongs to another user; ignored").arg(path));
        socket->abort();
        return nullptr;
    }
    return socket;
}

// The name the server listens on: inside the private folder, or on Windows the bare pipe name.
QString listening_path(const SocketDirectory &directory, const QString &name) {
#ifdef _WIN32
    Q_UNUSED(directory);
    return name;
#else
    return directory.path.isEmpty() ? QString() : directory.path + QLatin1Char('/') + name;
#endif
}

void drop(QLocalSocket *connection) {
    connection->abort();
    connection->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent),
      name_(std::move(name)),
      directory_(socket_directory()),
      path_(listening_path(directory_, name_)) {
    listen_check_.setInterval(LISTEN_CHECK_INTERVAL);
    connect(&listen_check_, &QTimer::timeout, this, &SingleInstance::keep_listening);
}

SingleInstance::~SingleInstance() {
    release();
}

QString SingleInstance::default_socket_name() {
    return QString::fromLatin1(APP_ID) + QLatin1Char('-') + login_name();
}

// Only the primary's attempt reports a folder problem; the command line prints it itself.
bool SingleInstance::usable_path() {
    if (!directory_.problem.isEmpty()) {
        log::logger("dikto").warning(directory_.problem);
    }
    if (path_.isEmpty()) {
        start_problem_ = directory_.problem;
    }
    return !path_.isEmpty();
}

bool SingleInstance::acquire() {
    start_problem_.clear();
    if (!usable_path()) {
        return false;
    }
    if (auto probe = connect_to_own_instance(path_)) {
        probe->disconnectFromServer();
        return false;
    }
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::on_new_connection);
    server_ = server;
    if (!listen()) {
        // A socket name longer than the system allows (about 107 bytes) is the usual cause.
        start_problem_ = QStringLiteral(
                             "cannot listen on %1: %2; set XDG_RUNTIME_DIR to a short folder that "
                             "only you can use")
                             .arg(path_, server_->errorString());
        log::logger("dikto").warning(start_problem_);
        delete server;
        server_ = nullptr;
        return false;
    }
    listen_check_.start();
    return true;
}

bool SingleInstance::listen() {
    QLocalServer::removeServer(path_);
    return server_->listen(path_);
}

// Qt's server gives up listening, and removes the socket file, when accepting a connection fails
// (for example with every descriptor in use), and says nothing. Without this check verbs would
// stop arriving and the next launch would become a second instance.
void SingleInstance::keep_listening() {
    if (!server_ || server_->isListening()) {
        return;
    }
    if (!listening_lost_) {
        log::logger("dikto").warning(
            QStringLiteral("single-instance server stopped listening (%1); trying again")
                .arg(server_->errorString()));
        listening_lost_ = true;
    }
    if (auto other = connect_to_own_instance(path_)) {
        other->abort();
        return;
    }
    if (listen()) {
        log::logger("dikto").info(QStringLiteral("listening again on %1").arg(path_));
        listening_lost_ = false;
    }
}

bool SingleInstance::send(const QString &verb) {
    if (path_.isEmpty()) {
        return false;
    }
    auto socket = connect_to_own_instance(path_);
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
    listen_check_.stop();
    server_->close();
    QLocalServer::removeServer(path_);
    delete server_.data();
    server_ = nullptr;
    connections_.clear();
}

void SingleInstance::on_new_connection() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket *connection = server_->nextPendingConnection();
        if (!peer_is_same_user(*connection)) {
            drop(connection);
            continue;
        }
        make_room_for_connection();
        connections_.emplace_back(connection);
        // The connection is the timer's context, so the timer goes when the connection does.
        QTimer::singleShot(connection_timeout_, connection, [connection] { drop(connection); });
        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection] { drain(connection); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        drain(connection);
    }
}

void SingleInstance::make_room_for_connection() {
    std::erase_if(connections_, [](const QPointer<QLocalSocket> &connection) {
        return !connection || connection->state() == QLocalSocket::UnconnectedState;
    });
    while (connections_.size() >= static_cast<std::size_t>(MAX_CONNECTIONS)) {
        drop(connections_.front());
        connections_.pop_front();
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
    drop(connection);
}

}  // namespace dikto
