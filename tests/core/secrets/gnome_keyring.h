#pragma once

#include <QProcess>
#include <QString>

namespace dikto::testing {

// A real gnome-keyring-daemon serving the Secret Service on the session bus, with a fresh
// login keyring unlocked by a test password. Expects a private HOME and session bus.
class GnomeKeyring {
public:
    GnomeKeyring();
    ~GnomeKeyring();

    bool running() const { return running_; }

private:
    QProcess daemon_;
    bool running_ = false;
};

}  // namespace dikto::testing
