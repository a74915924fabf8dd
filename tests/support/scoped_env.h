#pragma once

#include <QByteArray>

#include <map>

namespace dikto::testing {

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;
    ~ScopedEnv() {
        for (const auto &[name, previous] : saved_) {
            if (previous.first) {
                qputenv(name.constData(), previous.second);
            } else {
                qunsetenv(name.constData());
            }
        }
    }

    void set(const QByteArray &name, const QByteArray &value) {
        remember(name);
        qputenv(name.constData(), value);
    }
    void unset(const QByteArray &name) {
        remember(name);
        qunsetenv(name.constData());
    }

private:
    void remember(const QByteArray &name) {
        if (!saved_.count(name)) {
            saved_[name] = {qEnvironmentVariableIsSet(name.constData()), qgetenv(name.constData())};
        }
    }

    std::map<QByteArray, std::pair<bool, QByteArray>> saved_;
};

}  // namespace dikto::testing
