// SPDX-License-Identifier: MIT
#include "tests/support/text_sink_process.h"

#include <QFile>

#include "tests/support/app_process.h"

namespace dikto::testing {

TextSinkProcess::TextSinkProcess(QString program) : program_(std::move(program)) {}

TextSinkProcess::~TextSinkProcess() {
    stop();
}

bool TextSinkProcess::start(const QProcessEnvironment &environment,
                            std::chrono::milliseconds timeout) {
    process_.setProcessEnvironment(environment);
    process_.start(program_, {file()});
    // The program writes the file once its editor has the focus.
    return process_.waitForStarted() && wait_until([&] { return QFile::exists(file()); }, timeout);
}

void TextSinkProcess::stop() {
    process_.kill();
    process_.waitForFinished();
}

QString TextSinkProcess::received() const {
    return read_text_file(file());
}

bool TextSinkProcess::receives(const QString &text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return received() == text; }, timeout);
}

bool TextSinkProcess::arrived_only_once(const QString &text) {
    return !wait_until([&] { return received() != text; }, std::chrono::seconds(1));
}

QStringList TextSinkProcess::shortcuts_received() const {
    return read_text_file(file() + QStringLiteral(".shortcuts")).split('\n', Qt::SkipEmptyParts);
}

QString TextSinkProcess::file() const {
    return dir_.filePath(QStringLiteral("received.txt"));
}

}  // namespace dikto::testing
