// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace dikto::testing {

// A private search path of shell scripts standing in for external commands. Point PATH at
// path() (ScopedEnv for this process, the environment of a child) so that only they are found.
class FakeCommands {
public:
    // Writes an executable script with that body after a "#!/bin/sh" line.
    void add(const QString &name, const QString &body);

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace dikto::testing
