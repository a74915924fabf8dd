// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace dikto {
class CommandRunner;
}

// The interface's translation catalogues: the sources dikto_<code>.ts that ship with the
// application and the compiled dikto_<code>.qm that Qt loads.
namespace dikto::i18n {

// The language the interface is written in; it needs no catalogue.
inline const QString SOURCE_LANGUAGE = QStringLiteral("en");

// i18n among the application's built-in data.
QString builtin_translation_dir();

// Where compiled catalogues go: the translation directory when it can be written, else the
// per-user cache (an installed copy is read-only for its users).
QString catalogue_output_dir(const QString &translation_dir);

QSet<QString> available_languages(const QString &translation_dir);

// Qt's translation compiler on the search path, else beside the running executable.
using CompilerLocator = std::function<std::optional<QString>()>;
std::optional<QString> find_translation_compiler();

// Brings every non-English catalogue up to date with its source. True when every one is usable;
// a language whose catalogue can't be produced simply stays unavailable.
bool compile_translations(const QString &translation_dir, CommandRunner &runner,
                          const CompilerLocator &locate_compiler = find_translation_compiler);

// The code the "language" setting stands for: "system" takes the locale's language; anything
// without an available catalogue falls back to English.
QString resolve_language(const QString &setting, const QString &translation_dir,
                         const QLocale &system = QLocale::system());

}  // namespace dikto::i18n
