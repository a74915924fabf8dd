#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dikto {

// The display name of a dictation language: "Svenska", "English", "Multilingual", else the code
// in capitals.
QString language_name(const QString &code);

// Of the dictation languages the settings allow, in their order, those with a model; sv and en
// when none has one.
QStringList available_languages(const std::function<QString(const QString &)> &model_for);

// The language after the current one in the rotation (the first when the current is unset or
// not in the list).
QString next_language(const QString &current, const QStringList &available);

}  // namespace dikto
