#include <QApplication>

#include <gtest/gtest.h>

// Test executables share this entry: a widgets application (offscreen unless a display is set,
// as under the Xvfb wrapper) so that signals, timers, sockets and QML all work.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
