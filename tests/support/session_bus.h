#pragma once

#include <QProcess>
#include <QString>

namespace dikto::testing {

// A private D-Bus session bus for one test, stopped when it goes out of scope.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();

    bool running() const { return !address_.isEmpty(); }
    const QString &address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace dikto::testing
