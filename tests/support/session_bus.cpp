#include "tests/support/session_bus.h"

namespace dikto::testing {

SessionBus::SessionBus() {
    // No service activation: nothing on the bus starts unless the test starts it.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=" DIKTO_TEST_BUS_CONFIG), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000)) {
        return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

SessionBus::~SessionBus() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

}  // namespace dikto::testing
