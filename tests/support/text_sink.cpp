// A window with one text editor that mirrors everything it receives into a file, and appends
// each press of a key other than a modifier that carries Ctrl, Alt or Meta to <file>.shortcuts: the target application for
// typing and pasting tests. Usage: dikto_text_sink <file>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// Records the key presses a held modifier turns into shortcuts; the editor still gets them.
class ShortcutRecorder : public QObject {
public:
    explicit ShortcutRecorder(QString path) : path_(std::move(path)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const auto shortcut_modifiers =
                Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
            const bool modifier_key = key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift ||
                                      key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta ||
                                      key->key() == Qt::Key_AltGr ||
                                      key->key() == Qt::Key_Super_L ||
                                      key->key() == Qt::Key_Super_R;
            if (!modifier_key && (key->modifiers() & shortcut_modifiers) != 0) {
                QFile file(path_);
                if (file.open(QIODevice::Append)) {
                    file.write(QKeySequence(key->keyCombination()).toString().toUtf8() + '\n');
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QString path_;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit editor;
    editor.setWindowTitle(QStringLiteral("dikto-text-sink"));
    editor.resize(500, 300);
    ShortcutRecorder shortcuts(path + QStringLiteral(".shortcuts"));
    editor.installEventFilter(&shortcuts);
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
