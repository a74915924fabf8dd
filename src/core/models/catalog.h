#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dikto::models {

struct ModelLicense {
    QString id;
    QString url;  // may be empty

    bool operator==(const ModelLicense &) const = default;
};

// One artifact of a multi-file model, stored under its name inside the model's folder.
struct CatalogFile {
    QString name;  // a plain file name
    QString url;
    QString sha256;
    std::int64_t size_bytes = 0;

    bool operator==(const CatalogFile &) const = default;
};

// One downloadable (or externally installed) speech model, with its pinned download.
struct CatalogModel {
    QString id;
    QString name;
    QString engine;
    QString format;
    QStringList languages;  // "multi" means any language
    QString tier;
    bool recommended = false;
    QString url;     // single-file download; for multi-file models whatever the entry gave
    QString sha256;  // 64 lowercase hex digits for a downloadable single-file model
    std::int64_t size_bytes = 0;  // for multi-file models the sum of the files
    ModelLicense license;
    bool unpack = false;  // the download is an archive extracted after verification
    std::vector<CatalogFile> files;
    std::vector<std::pair<QString, QString>> blurb;  // interface language -> text, in file order
    bool downloadable = true;  // false: runs in an external runtime the user installs
    QString runtime;
    QString model_ref;

    bool is_multi_file() const { return !files.empty(); }
    bool supports_language(const QString &code) const;
    // The text for that interface language, else the English one, else empty.
    QString blurb_for(const QString &language) const;

    bool operator==(const CatalogModel &) const = default;
};

// True for a name that stays one entry of the folder it is joined to: not empty, not "." or "..",
// no "/", "\" or NUL, and no leading "-" that a tool could take for an option. Model ids and the
// file names of multi-file models must be such names.
bool is_plain_path_component(const QString &name);

// The built-in catalogue merged with the user's, plus one line per rejected file or entry.
struct Catalog {
    std::vector<CatalogModel> models;
    QStringList problems;

    std::optional<CatalogModel> by_id(const QString &id) const;
    std::vector<CatalogModel> for_language(const QString &code) const;
};

}  // namespace dikto::models
