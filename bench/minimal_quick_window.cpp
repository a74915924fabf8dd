#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

// The smallest Qt Quick Controls window: what any application of this kind costs at start-up.
int main(int argc, char **argv) {
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 920; height: 620; visible: true; title: "Minimal"
            Label { anchors.centerIn: parent; text: "Hello" }
        }
    )");
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}
