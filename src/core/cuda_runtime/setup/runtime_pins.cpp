// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/setup/runtime_pins.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace dikto {
namespace {

// Logical lines: continuations joined, comments and blank lines dropped, each with the number of
// the line it starts on.
std::vector<std::pair<int, QString>> logical_lines(const QString &text) {
    static const QRegularExpression comment(QStringLiteral("(^|\\s)#.*$"));
    std::vector<std::pair<int, QString>> lines;
    QString pending;
    int pending_start = 0;
    const QStringList physical = text.split(QLatin1Char('\n'));
    for (int index = 0; index < physical.size(); ++index) {
        QString line = physical[index];
        line.remove(comment);
        line = line.trimmed();
        if (pending.isEmpty()) {
            pending_start = index + 1;
        }
        const bool continued = line.endsWith(QLatin1Char('\\'));
        if (continued) {
            line.chop(1);
        }
        pending += line + QLatin1Char(' ');
        if (!continued) {
            if (!pending.trimmed().isEmpty()) {
                lines.emplace_back(pending_start, pending.simplified());
            }
            pending.clear();
        }
    }
    if (!pending.trimmed().isEmpty()) {
        lines.emplace_back(pending_start, pending.simplified());
    }
    return lines;
}

QString metadata_field(const QString &metadata, const QString &field) {
    const QString prefix = field + QStringLiteral(": ");
    for (const QString &line : metadata.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            break;  // the headers end at the first blank line
        }
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            return line.mid(prefix.size()).trimmed();
        }
    }
    return {};
}

}  // namespace

QString normalized_distribution_name(const QString &name) {
    static const QRegularExpression separators(QStringLiteral("[-_.]+"));
    return name.toLower().replace(separators, QStringLiteral("-"));
}

std::vector<PinnedDistribution> read_pin_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the pin file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    static const QRegularExpression pinned(
        QStringLiteral("^([A-Za-z0-9][A-Za-z0-9._-]*)==([A-Za-z0-9.+!_-]+)((?: --hash=sha256:"
                       "[0-9a-f]{64})+)$"));
    std::vector<PinnedDistribution> pins;
    for (const auto &[number, line] : logical_lines(QString::fromUtf8(file.readAll()))) {
        const QRegularExpressionMatch match = pinned.match(line);
        if (!match.hasMatch()) {
            throw std::runtime_error(path.toStdString() + ":" + std::to_string(number) +
                                     ": not a requirement of the form name==version "
                                     "--hash=sha256:<digest>");
        }
        pins.push_back({normalized_distribution_name(match.captured(1)), match.captured(2)});
    }
    if (pins.empty()) {
        throw std::runtime_error(path.toStdString() + " pins nothing");
    }
    return pins;
}

std::map<QString, QString> installed_distributions(const QString &environment_dir) {
    std::map<QString, QString> installed;
    const QDir lib(environment_dir + QStringLiteral("/lib"));
    for (const QString &python : lib.entryList({QStringLiteral("python3*")}, QDir::Dirs)) {
        const QDir site_packages(lib.filePath(python) + QStringLiteral("/site-packages"));
        for (const QString &info :
             site_packages.entryList({QStringLiteral("*.dist-info")}, QDir::Dirs)) {
            QFile metadata(site_packages.filePath(info) + QStringLiteral("/METADATA"));
            if (!metadata.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(metadata.read(64 * 1024));
            const QString name = metadata_field(text, QStringLiteral("Name"));
            if (!name.isEmpty()) {
                installed[normalized_distribution_name(name)] =
                    metadata_field(text, QStringLiteral("Version"));
            }
        }
    }
    return installed;
}

QStringList unmet_pins(const std::vector<PinnedDistribution> &pins,
                       const std::map<QString, QString> &installed) {
    QStringList unmet;
    for (const PinnedDistribution &pin : pins) {
        const auto found = installed.find(pin.name);
        if (found == installed.end()) {
            unmet << QStringLiteral("%1 %2 (not installed)").arg(pin.name, pin.version);
        } else if (found->second != pin.version) {
            unmet << QStringLiteral("%1 %2 (installed: %3)")
                         .arg(pin.name, pin.version, found->second);
        }
    }
    return unmet;
}

}  // namespace dikto
