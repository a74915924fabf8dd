// SPDX-License-Identifier: MIT
#include "tests/support/fake_commands.h"

#include <QFile>

namespace dikto::testing {

void FakeCommands::add(const QString &name, const QString &body) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the fake command %s", qPrintable(file.fileName()));
    }
    file.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace dikto::testing
