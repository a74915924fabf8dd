#include "tests/support/temp_home.h"

#include <QUuid>

namespace dikto::testing {

TempHome::TempHome()
    : login_(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128).left(12)) {
    const QByteArray root = dir_.path().toUtf8();
    set("HOME", root);
    set("XDG_CONFIG_HOME", root + "/config");
    set("XDG_DATA_HOME", root + "/data");
    set("XDG_STATE_HOME", root + "/state");
    set("XDG_CACHE_HOME", root + "/cache");
    set("LOGNAME", login_.toUtf8());
}

TempHome::~TempHome() {
    for (const auto &[name, previous] : saved_) {
        if (previous.first) {
            qputenv(name.constData(), previous.second);
        } else {
            qunsetenv(name.constData());
        }
    }
}

void TempHome::set(const char *name, const QByteArray &value) {
    if (!saved_.count(name)) {
        saved_[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    }
    qputenv(name, value);
}

}  // namespace dikto::testing
