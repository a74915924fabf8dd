#pragma once

#include <QString>

#include <exception>

namespace dikto::dictation {

// What the user is told about a failed transcription: the error's text and its fix, when the
// error carries one.
struct ErrorText {
    QString text;
    QString hint;
};

ErrorText describe_error(const std::exception_ptr &error);

}  // namespace dikto::dictation
