#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

namespace dikto::testing {

// A private home for one test: HOME, the XDG folders and the login name point into a temporary
// folder, so the log, the settings and the single-instance socket are the test's own. The
// previous environment comes back when it goes out of scope.
class TempHome {
public:
    TempHome();
    ~TempHome();

    QString path() const { return dir_.path(); }
    QString login() const { return login_; }
    QString state_dir() const { return dir_.path() + QStringLiteral("/state/dikto"); }
    QString log_file() const { return state_dir() + QStringLiteral("/dikto.log"); }

private:
    void set(const char *name, const QByteArray &value);

    QTemporaryDir dir_;
    QString login_;
    std::map<QByteArray, std::pair<bool, QByteArray>> saved_;
};

}  // namespace dikto::testing
