// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace dikto::theme {

// What Plasma's kdeglobals tells about its colour scheme.
struct KdeColorScheme {
    std::optional<QString> scheme;  // "light" or "dark"; absent when it can't be told
    std::optional<QString> accent;  // "#rrggbb" from General/AccentColor, when set

    bool operator==(const KdeColorScheme &) const = default;
};

// Files larger than this are not Plasma's settings: they are left unread so start-up stays quick.
inline constexpr qint64 KDEGLOBALS_MAX_BYTES = 1024 * 1024;
inline constexpr qint64 KDEGLOBALS_READ_LIMIT_MS = 250;

bool is_plasma(const QProcessEnvironment &environment);
QString kdeglobals_path(const QProcessEnvironment &environment);

// Never fails and never waits on a writer: anything but a regular file, and anything unreadable,
// too large, too slow or malformed, leaves the fields absent.
KdeColorScheme read_kde_color_scheme(const QString &path);

// Reads kdeglobals only under Plasma; absent elsewhere.
std::optional<KdeColorScheme> detect_kde_color_scheme(
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

}  // namespace dikto::theme
