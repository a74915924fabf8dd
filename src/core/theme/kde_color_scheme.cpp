// SPDX-License-Identifier: MIT
#include "core/theme/kde_color_scheme.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/theme/ini_file.h"
#include "core/theme/palettes.h"

namespace dikto::theme {
namespace {

std::optional<std::array<int, 3>> parse_rgb(const QString &value) {
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int component = parts[i].trimmed().toInt(&ok);
        if (!ok || component < 0 || component > 255) {
            return std::nullopt;
        }
        rgb[static_cast<size_t>(i)] = component;
    }
    return rgb;
}

QString scheme_of(const std::array<int, 3> &rgb) {
    const double luminance = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255.0;
    return luminance < 0.5 ? DARK : LIGHT;
}

QString hex_of(const std::array<int, 3> &rgb) {
    return QStringLiteral("#%1%2%3")
        .arg(rgb[0], 2, 16, QLatin1Char('0'))
        .arg(rgb[1], 2, 16, QLatin1Char('0'))
        .arg(rgb[2], 2, 16, QLatin1Char('0'));
}

std::optional<QString> value_of(const IniGroups &groups, const QString &group, const QString &key) {
    const auto found_group = groups.constFind(group);
    if (found_group == groups.cend()) {
        return std::nullopt;
    }
    const auto found_key = found_group->constFind(key);
    if (found_key == found_group->cend()) {
        return std::nullopt;
    }
    return *found_key;
}

// A FIFO or a device at the path would block start-up for as long as nobody writes to it, so
// only a regular file is read; the open itself does not wait for a writer. A file on a slow mount
// is given up once reading it takes longer than the limit.
std::optional<QByteArray> read_regular_file(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > KDEGLOBALS_MAX_BYTES) {
        return std::nullopt;
    }
    QElapsedTimer reading;
    reading.start();
    QByteArray bytes;
    while (bytes.size() <= KDEGLOBALS_MAX_BYTES) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) {
            return bytes;
        }
        bytes += chunk;
        if (reading.elapsed() > KDEGLOBALS_READ_LIMIT_MS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

bool is_plasma(const QProcessEnvironment &environment) {
    return environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
        .contains(QLatin1String("kde"), Qt::CaseInsensitive);
}

QString kdeglobals_path(const QProcessEnvironment &environment) {
    QString config_home = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (config_home.isEmpty()) {
        const QString home = environment.value(QStringLiteral("HOME"), QDir::homePath());
        config_home = home + QStringLiteral("/.config");
    }
    return config_home + QStringLiteral("/kdeglobals");
}

KdeColorScheme read_kde_color_scheme(const QString &path) {
    const std::optional<QByteArray> bytes = read_regular_file(path);
    if (!bytes) {
        return {};
    }
    const std::optional<IniGroups> groups = parse_ini(*bytes);
    if (!groups) {
        return {};
    }
    KdeColorScheme result;
    const auto background =
        value_of(*groups, QStringLiteral("Colors:Window"), QStringLiteral("BackgroundNormal"));
    if (const auto rgb = background ? parse_rgb(*background) : std::nullopt) {
        result.scheme = scheme_of(*rgb);
    }
    const auto accent = value_of(*groups, QStringLiteral("General"), QStringLiteral("AccentColor"));
    if (const auto rgb = accent ? parse_rgb(*accent) : std::nullopt) {
        result.accent = hex_of(*rgb);
    }
    return result;
}

std::optional<KdeColorScheme> detect_kde_color_scheme(const QProcessEnvironment &environment) {
    if (!is_plasma(environment)) {
        return std::nullopt;
    }
    return read_kde_color_scheme(kdeglobals_path(environment));
}

}  // namespace dikto::theme
