// SPDX-License-Identifier: MIT
// Time from a delivery call to the text showing up in another Wayland application's window,
// typed through the desktop portal's keyboard rung, against the same keys sent by a bare portal
// client in the same run. Runs in a KDE Plasma Wayland session (headless: with-kde-wayland.sh)
// and prints a skip line elsewhere. Usage: portal_typing_bench <text sink program>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "core/inject/linux/remote_desktop_backend.h"
#include "tests/support/text_sink_process.h"

namespace {

const QString PORTAL = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString REMOTE_DESKTOP = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

QString sink_program;

// The shortest client of the portal: one keyboard session, then one blocking call per key event.
class BarePortalClient : public QObject {
    Q_OBJECT

public:
    bool start() {
        const QString sender =
            bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        session_ = QStringLiteral("%1/session/%2/bare").arg(PORTAL_PATH, sender);
        const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
        return request(QStringLiteral("CreateSession"),
                       {QVariantMap{
                           {QStringLiteral("session_handle_token"), QStringLiteral("bare")}}}) &&
               request(
                   QStringLiteral("SelectDevices"),
                   {session, QVariantMap{{QStringLiteral("types"), QVariant::fromValue(1u)}}}) &&
               request(QStringLiteral("Start"), {session, QString(), QVariantMap{}});
    }

    void type(const QString &text) {
        for (const QChar character : text) {
            for (const uint state : {1u, 0u}) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    PORTAL, PORTAL_PATH, REMOTE_DESKTOP, QStringLiteral("NotifyKeyboardKeysym"));
                call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariantMap{}
                     << int(character.unicode()) << state;
                bus_.call(call);
            }
        }
    }

public slots:
    void onResponse(const QDBusMessage &message) {
        code_ = message.arguments().value(0).toUInt();
        emit answered();
    }

signals:
    void answered();

private:
    // Every request of this client waits for its Response at the predicted request path.
    bool request(const QString &method, QVariantList arguments) {
        const QString token = QStringLiteral("bare%1").arg(++requests_);
        const QString path =
            QStringLiteral("%1/request/%2/%3")
                .arg(PORTAL_PATH,
                     bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_')), token);
        bus_.connect(PORTAL, path, QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
        QVariantMap options = arguments.takeLast().toMap();
        options.insert(QStringLiteral("handle_token"), token);
        arguments.append(options);
        QDBusMessage call =
            QDBusMessage::createMethodCall(PORTAL, PORTAL_PATH, REMOTE_DESKTOP, method);
        call.setArguments(arguments);
        code_ = 2;
        QEventLoop loop;
        connect(this, &BarePortalClient::answered, &loop, &QEventLoop::quit);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        if (bus_.call(call).type() != QDBusMessage::ReplyMessage) {
            return false;
        }
        loop.exec();
        return code_ == 0;
    }

    QDBusConnection bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("bare-portal-client"));
    QString session_;
    uint code_ = 2;
    int requests_ = 0;
};

// Starts a fresh target window, runs the delivery and returns the milliseconds until the window
// holds the whole text (negative when it never does within the limit).
double measure(const QString &text, const std::function<void()> &deliver) {
    dikto::testing::TextSinkProcess sink(sink_program);
    if (!sink.start()) {
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    deliver();
    while (timer.elapsed() < 60'000) {
        if (sink.received() == text) {
            return static_cast<double>(timer.nsecsElapsed()) / 1e6;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    std::printf("  the window holds %lld of %lld characters\n",
                static_cast<long long>(sink.received().size()),
                static_cast<long long>(text.size()));
    return -1;
}

// Any failed run makes the median a failure.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs.front() < 0 ? -1 : runs[runs.size() / 2];
}

QString describe(double milliseconds) {
    return milliseconds < 0 ? QStringLiteral("not intact within 60 s")
                            : QStringLiteral("%1 ms").arg(milliseconds, 0, 'f', 1);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: portal_typing_bench <text sink program>\n");
        return 2;
    }
    sink_program = QString::fromLocal8Bit(argv[1]);
    dikto::RemoteDesktopBackend rung;
    BarePortalClient bare;
    if (!rung.probe().usable() || !bare.start()) {
        std::printf("portal typing: skipped (no Wayland session whose portal types)\n");
        return 0;
    }
    // The rung opens its session on its first delivery; a running application has done that.
    measure(QStringLiteral("warm"), [&] { rung.inject(QStringLiteral("warm")); });

    // The machine may be busy with other work: rounds alternate between the two and the medians
    // are compared.
    for (const auto &[length, rounds] : {std::pair{20, 7}, std::pair{2000, 3}}) {
        QString text;
        while (text.size() < length) {
            text += QStringLiteral("Dictated words, 42. ");
        }
        text.truncate(length);
        std::vector<double> ours;
        std::vector<double> direct;
        for (int round = 0; round < rounds; ++round) {
            ours.push_back(measure(text, [&] { rung.inject(text); }));
            direct.push_back(measure(text, [&] { bare.type(text); }));
        }
        const double our_median = median(ours);
        const double direct_median = median(direct);
        std::printf("portal   %5d chars, median of %d: dikto %s, bare client %s", length, rounds,
                    qPrintable(describe(our_median)), qPrintable(describe(direct_median)));
        if (our_median > 0 && direct_median > 0) {
            std::printf(", ratio %.2f", our_median / direct_median);
        }
        std::printf("\n");
    }
    return 0;
}

#include "portal_typing_bench.moc"
