// Time from a delivery call to the text showing up in another X11 application's window, through
// xdotool typing and through the paste path, each against the same tool run from a shell in the
// same run. Runs on the current X display. Usage: delivery_bench <text sink program>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "core/inject/clipboard/clipboard.h"
#include "core/inject/clipboard/clipboard_backend.h"
#include "core/inject/linux/xdotool_backend.h"
#include "core/inject/router/output_router.h"
#include "core/settings/settings_service.h"
#include "tests/support/text_sink_process.h"

namespace {

QString sink_program;

// Starts a fresh target window, runs the delivery and returns the milliseconds until the window
// holds the whole text (negative when it never does within the limit).
double measure(const QString &text, const std::function<void()> &deliver) {
    dikto::testing::TextSinkProcess sink(sink_program);
    sink.start();
    QElapsedTimer timer;
    timer.start();
    deliver();
    double elapsed = -1;
    while (timer.elapsed() < 60'000) {
        if (sink.received() == text) {
            elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return elapsed;
}

void run_shell(const QString &script, const QString &text) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), text});
    shell.waitForFinished(120'000);
}

QString describe(double milliseconds) {
    return milliseconds < 0 ? QStringLiteral("not intact within 60 s")
                            : QStringLiteral("%1 ms").arg(milliseconds, 0, 'f', 1);
}

void report(const char *path, int length, double ours, double direct) {
    std::printf("%-8s %5d chars: dikto %s, direct %s", path, length, qPrintable(describe(ours)),
                qPrintable(describe(direct)));
    if (ours > 0 && direct > 0) {
        std::printf(", ratio %.2f", ours / direct);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: delivery_bench <text sink program>\n");
        return 2;
    }
    sink_program = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir config;
    dikto::SettingsService settings(config.filePath(QStringLiteral("config.json")));
    settings.setOutputMode(QStringLiteral("type"));
    qputenv("XDG_SESSION_TYPE", "x11");

    for (const int length : {20, 2000}) {
        QString text;
        while (text.size() < length) {
            text += QStringLiteral("dictated words ");
        }
        text.truncate(length);

        dikto::InjectionLadder ladder({std::make_shared<dikto::XdotoolBackend>()});
        ladder.probe_all();
        dikto::OutputRouter router(&settings, &ladder);
        const double typed = measure(text, [&] {
            router.deliverFinal(text, false, dikto::DeliveryContext{true, {}});
        });
        const double typed_direct = measure(text, [&] {
            run_shell(QStringLiteral("xdotool type --clearmodifiers -- \"$1\""), text);
        });
        report("xdotool", length, typed, typed_direct);

        const double pasted = measure(text, [&] {
            dikto::prepare_clipboard_for_paste(text);
            run_shell(QStringLiteral("xdotool key ctrl+v"), text);
        });
        const double pasted_direct = measure(text, [&] {
            run_shell(QStringLiteral("printf %s \"$1\" | xclip -selection clipboard -i && "
                                     "xdotool key ctrl+v"),
                      text);
        });
        report("paste", length, pasted, pasted_direct);
    }
    return 0;
}
