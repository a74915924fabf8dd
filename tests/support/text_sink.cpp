// A window with one text editor that mirrors everything it receives into a file: the target
// application for typing and pasting tests. Usage: dikto_text_sink <file>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit editor;
    editor.setWindowTitle(QStringLiteral("dikto-text-sink"));
    editor.resize(500, 300);
    const auto mirror = [&] {
        QFile file(path + QStringLiteral(".tmp"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(editor.toPlainText().toUtf8());
            file.close();
            QFile::remove(path);
            file.rename(path);
        }
    };
    QObject::connect(&editor, &QPlainTextEdit::textChanged, mirror);
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    // Announce readiness once the window holds the keyboard focus.
    auto *poll = new QTimer(&application);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (editor.isActiveWindow() && editor.hasFocus()) {
            poll->stop();
            mirror();
        }
    });
    poll->start(20);
    return QApplication::exec();
}
