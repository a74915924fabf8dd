#include "tests/support/virtual_microphone.h"

#include <QFile>

#include <signal.h>
#include <sys/prctl.h>

#include "tests/support/app_process.h"

namespace dikto::testing {
namespace {

bool write_file(const QString &path, const QByteArray &content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The server and its helpers go when the test process goes, even when it crashes: left behind,
// they would hold the test runner's output pipe open.
void end_with_parent(QProcess &process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

void restore(const char *name, bool was_set, const QByteArray &value) {
    if (was_set) {
        qputenv(name, value);
    } else {
        qunsetenv(name);
    }
}

}  // namespace

VirtualMicrophone::VirtualMicrophone() {
    socket_path_ = runtime_dir_.filePath(QStringLiteral("native"));
    const QString config = runtime_dir_.filePath(QStringLiteral("server.pa"));
    write_file(config, QStringLiteral("load-module module-native-protocol-unix socket=%1 "
                                      "auth-anonymous=1\n"
                                      "load-module module-null-sink sink_name=vsink\n"
                                      "load-module module-virtual-source source_name=vmic "
                                      "master=vsink.monitor\n"
                                      "set-default-sink vsink\n"
                                      "set-default-source vmic\n")
                           .arg(socket_path_)
                           .toUtf8());

    had_pulse_server_ = qEnvironmentVariableIsSet("PULSE_SERVER");
    saved_pulse_server_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1").arg(socket_path_).toUtf8());

    server_.setProcessEnvironment(pulse_environment());
    end_with_parent(server_);
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
                   QStringLiteral("-F"), config});
    if (!server_.waitForStarted()) {
        error_ = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        return;
    }
    if (!wait_until_ready()) {
        error_ = QStringLiteral("pulseaudio did not open its socket");
        return;
    }
    // Without a stream playing, the null sink hands out its monitor audio in two-second lumps.
    keep_alive_.setProcessEnvironment(pulse_environment());
    end_with_parent(keep_alive_);
    keep_alive_.setStandardInputFile(QStringLiteral("/dev/zero"));
    keep_alive_.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("-d"),
                                                QStringLiteral("vsink")});
    keep_alive_.waitForStarted();
}

VirtualMicrophone::~VirtualMicrophone() {
    for (QProcess *process : {player_.get(), &keep_alive_, &server_}) {
        if (process != nullptr && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    restore("PULSE_SERVER", had_pulse_server_, saved_pulse_server_);
}

QProcessEnvironment VirtualMicrophone::pulse_environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), runtime_dir_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_dir_.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket_path_);
    return environment;
}

bool VirtualMicrophone::wait_until_ready() {
    return wait_until([&] {
        if (server_.state() == QProcess::NotRunning || !QFile::exists(socket_path_)) {
            return false;
        }
        QProcess info;
        info.setProcessEnvironment(pulse_environment());
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished() && info.exitCode() == 0;
    });
}

bool VirtualMicrophone::play(const QString &path) {
    play_async(path);
    return player_->waitForFinished(5 * 60 * 1000) && player_->exitCode() == 0;
}

void VirtualMicrophone::play_async(const QString &path) {
    player_ = std::make_unique<QProcess>();
    player_->setProcessEnvironment(pulse_environment());
    end_with_parent(*player_);
    player_->start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("vsink"), path});
    player_->waitForStarted();
}

void VirtualMicrophone::kill_server() {
    server_.kill();
    server_.waitForFinished();
}

NoAudioServer::NoAudioServer() {
    had_server_ = qEnvironmentVariableIsSet("PULSE_SERVER");
    saved_server_ = qgetenv("PULSE_SERVER");
    had_config_ = qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG");
    saved_config_ = qgetenv("PULSE_CLIENTCONFIG");
    const QString config = dir_.filePath(QStringLiteral("client.conf"));
    write_file(config, "autospawn = no\n");
    qputenv("PULSE_CLIENTCONFIG", config.toUtf8());
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1/none").arg(dir_.path()).toUtf8());
}

NoAudioServer::~NoAudioServer() {
    restore("PULSE_SERVER", had_server_, saved_server_);
    restore("PULSE_CLIENTCONFIG", had_config_, saved_config_);
}

}  // namespace dikto::testing
