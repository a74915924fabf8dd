#include "app/quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#ifdef _WIN32
#include <QMetaObject>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace dikto::app {

#ifdef _WIN32
namespace {

// The C runtime calls this on a thread of its own, where posting a queued call is safe.
void on_signal(int signal_number) {
    std::signal(signal_number, on_signal);
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace

void quit_on_termination_signals(QObject *) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGBREAK}) {
        std::signal(signal_number, on_signal);
    }
}
#else
namespace {

// Written by the signal handler, read on the GUI thread: the only async-signal-safe hand-off.
int signal_pipe[2] = {-1, -1};

void on_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signal_pipe[0], &byte, 1);
}

}  // namespace

void quit_on_termination_signals(QObject *parent) {
#ifdef __APPLE__
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) {
        return;
    }
    for (const int end : signal_pipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) {
        return;
    }
#endif
    auto *notifier = new QSocketNotifier(signal_pipe[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signal_pipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal_number, &action, nullptr);
    }
}

#endif

}  // namespace dikto::app
