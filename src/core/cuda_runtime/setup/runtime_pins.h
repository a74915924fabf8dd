// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace dikto {

// One distribution of a pin file, its name normalised as Python's packaging does (lower case,
// runs of "-", "_" and "." as one "-").
struct PinnedDistribution {
    QString name;
    QString version;

    bool operator==(const PinnedDistribution &) const = default;
};

QString normalized_distribution_name(const QString &name);

// Reads a pip requirements file in hash-checking form: every requirement is "name==version" with
// at least one --hash=sha256:… option, continued over lines ending in a backslash. Throws
// std::runtime_error naming the line when a requirement is not pinned that way, so that a pin
// file pip would refuse halfway through is refused before anything is created.
std::vector<PinnedDistribution> read_pin_file(const QString &path);

// The distributions installed in a Python environment, by normalised name, read from the
// METADATA of each *.dist-info folder in its site-packages.
std::map<QString, QString> installed_distributions(const QString &environment_dir);

// The pins the environment does not hold at exactly their version, one readable line each.
QStringList unmet_pins(const std::vector<PinnedDistribution> &pins,
                       const std::map<QString, QString> &installed);

}  // namespace dikto
