// SPDX-License-Identifier: MIT
#include "core/theme/ini_file.h"

#include <QStringDecoder>

namespace dikto::theme {
namespace {

qsizetype first_separator(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('=') || line[i] == QLatin1Char(':')) {
            return i;
        }
    }
    return -1;
}

}  // namespace

std::optional<IniGroups> parse_ini(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    IniGroups groups;
    std::optional<QString> group;
    for (QStringView raw_line : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw_line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed().toString();
            groups[*group];
            continue;
        }
        const auto separator = first_separator(line);
        if (!group || separator <= 0) {
            return std::nullopt;
        }
        groups[*group].insert(line.left(separator).trimmed().toString(),
                              line.mid(separator + 1).trimmed().toString());
    }
    return groups;
}

}  // namespace dikto::theme
