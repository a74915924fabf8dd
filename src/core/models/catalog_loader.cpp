#include "core/models/catalog_loader.h"

#include "app/share_dir.h"
#include "core/paths/user_dirs.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <regex>

namespace dikto::models {

namespace {

using Json = nlohmann::ordered_json;

// The first check that fails decides the reason an entry is rejected.
struct Rejected {
    QString reason;
};

QString text(const std::string &value) {
    return QString::fromStdString(value);
}

QString rendering(const Json &entry) {
    return text(entry.dump());
}

bool is_https(const Json &value) {
    return value.is_string() && value.get<std::string>().starts_with("https://");
}

bool is_sha256(const Json &value) {
    static const std::regex hex64("[0-9a-f]{64}");
    return value.is_string() && std::regex_match(value.get<std::string>(), hex64);
}

bool is_positive_integer(const Json &value) {
    return value.is_number_integer() && value.get<std::int64_t>() > 0;
}

QString string_or(const Json &entry, const char *key, const QString &fallback = {}) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? text(found->get<std::string>()) : fallback;
}

bool bool_or(const Json &entry, const char *key, bool fallback) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

void require(const Json &entry, const QString &id, std::initializer_list<const char *> keys) {
    for (const char *key : keys) {
        if (!entry.contains(key)) {
            throw Rejected{QStringLiteral("%1: missing required field '%2'").arg(id, key)};
        }
    }
}

std::vector<CatalogFile> parse_files(const Json &entry, const QString &id) {
    std::vector<CatalogFile> files;
    const auto found = entry.find("files");
    if (found == entry.end() || found->is_null()) {
        return files;
    }
    if (!found->is_array()) {
        throw Rejected{id + QStringLiteral(": files entries must be objects")};
    }
    for (const Json &file : *found) {
        if (!file.is_object()) {
            throw Rejected{id + QStringLiteral(": files entries must be objects")};
        }
        if (!is_https(file.value("url", Json()))) {
            throw Rejected{id + QStringLiteral(": file url must be https")};
        }
        if (!is_sha256(file.value("sha256", Json()))) {
            throw Rejected{id + QStringLiteral(": file sha256 must be 64 lowercase hex chars")};
        }
        const Json name = file.value("name", Json());
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().find('/') != std::string::npos) {
            throw Rejected{id + QStringLiteral(": file name must be a plain filename")};
        }
        if (!is_positive_integer(file.value("size_bytes", Json()))) {
            throw Rejected{id + QStringLiteral(": file size_bytes must be a positive integer")};
        }
        files.push_back({text(name.get<std::string>()), text(file["url"].get<std::string>()),
                         text(file["sha256"].get<std::string>()),
                         file["size_bytes"].get<std::int64_t>()});
    }
    return files;
}

void check_single_file_download(const Json &entry, const QString &id, bool downloadable) {
    if (downloadable) {
        require(entry, id, {"url", "sha256", "size_bytes"});
    } else {
        require(entry, id, {"url", "size_bytes"});
    }
    if (!is_https(entry["url"])) {
        throw Rejected{id + QStringLiteral(": url must be https")};
    }
    if (downloadable && !is_sha256(entry["sha256"])) {
        throw Rejected{id + QStringLiteral(": sha256 must be 64 lowercase hex chars")};
    }
    if (!is_positive_integer(entry["size_bytes"])) {
        throw Rejected{id + QStringLiteral(": size_bytes must be a positive integer")};
    }
}

CatalogModel parse_entry(const Json &entry) {
    if (!entry.is_object()) {
        throw Rejected{QStringLiteral("entry is not an object: ") + rendering(entry)};
    }
    const Json id_value = entry.value("id", Json());
    if (!id_value.is_string() || id_value.get<std::string>().empty()) {
        throw Rejected{QStringLiteral("entry without a valid id: ") + rendering(entry)};
    }
    CatalogModel model;
    model.id = text(id_value.get<std::string>());
    require(entry, model.id, {"license", "languages"});

    model.files = parse_files(entry, model.id);
    model.downloadable = bool_or(entry, "downloadable", true);
    if (model.is_multi_file()) {
        model.url = string_or(entry, "url");
        for (const CatalogFile &file : model.files) {
            model.size_bytes += file.size_bytes;
        }
    } else {
        check_single_file_download(entry, model.id, model.downloadable);
        model.url = string_or(entry, "url");
        model.sha256 = string_or(entry, "sha256");
        model.size_bytes = entry["size_bytes"].get<std::int64_t>();
    }

    const Json &languages = entry["languages"];
    const bool all_strings =
        languages.is_array() && std::all_of(languages.begin(), languages.end(),
                                            [](const Json &code) { return code.is_string(); });
    if (!all_strings || languages.empty()) {
        throw Rejected{model.id + QStringLiteral(": languages must be a non-empty string list")};
    }
    for (const Json &code : languages) {
        model.languages.append(text(code.get<std::string>()));
    }

    const Json &license = entry["license"];
    if (!license.is_object() || !license.value("id", Json()).is_string()) {
        throw Rejected{model.id + QStringLiteral(": license.id is required")};
    }
    model.license = {text(license["id"].get<std::string>()), string_or(license, "url")};

    model.name = string_or(entry, "name", model.id);
    model.engine = string_or(entry, "engine", QStringLiteral("whispercpp"));
    model.format = string_or(entry, "format");
    model.tier = string_or(entry, "tier");
    model.recommended = bool_or(entry, "recommended", false);
    model.unpack = bool_or(entry, "unpack", false);
    model.runtime = string_or(entry, "runtime");
    model.model_ref = string_or(entry, "model_ref");
    const auto blurb = entry.find("blurb");
    if (blurb != entry.end() && blurb->is_object()) {
        for (const auto &[language, description] : blurb->items()) {
            if (description.is_string()) {
                model.blurb.emplace_back(text(language), text(description.get<std::string>()));
            }
        }
    }
    return model;
}

}  // namespace

QString builtin_catalog_path() {
    return app::share_dir() + QStringLiteral("/data/models.json");
}

QString user_catalog_path() {
    return QString::fromStdString((paths::config_dir() / "models.user.json").string());
}

Catalog load_catalog_file(const QString &path) {
    Catalog catalog;
    if (!QFileInfo::exists(path)) {
        return catalog;
    }
    const QString file_name = QFileInfo(path).fileName();
    QFile file(path);
    Json document;
    if (!file.open(QIODevice::ReadOnly)) {
        catalog.problems.append(
            QStringLiteral("%1: unreadable (%2)").arg(file_name, file.errorString()));
        return catalog;
    }
    try {
        document = Json::parse(file.readAll().toStdString());
    } catch (const Json::exception &error) {
        catalog.problems.append(
            QStringLiteral("%1: unreadable (%2)").arg(file_name, QString::fromUtf8(error.what())));
        return catalog;
    }
    if (!document.is_object() || !document.contains("models") || !document["models"].is_array()) {
        catalog.problems.append(file_name + QStringLiteral(": no 'models' list"));
        return catalog;
    }
    for (const Json &entry : document["models"]) {
        try {
            catalog.models.push_back(parse_entry(entry));
        } catch (const Rejected &rejected) {
            catalog.problems.append(file_name + QStringLiteral(": ") + rejected.reason);
        }
    }
    return catalog;
}

Catalog load_catalog(const std::optional<QString> &user_path,
                     const std::optional<QString> &builtin_path) {
    const Catalog builtin = load_catalog_file(builtin_path.value_or(builtin_catalog_path()));
    const Catalog user = load_catalog_file(user_path.value_or(user_catalog_path()));
    Catalog merged;
    merged.problems = builtin.problems + user.problems;
    for (const std::vector<CatalogModel> *models : {&builtin.models, &user.models}) {
        for (const CatalogModel &model : *models) {
            auto same_id =
                std::find_if(merged.models.begin(), merged.models.end(),
                             [&](const CatalogModel &known) { return known.id == model.id; });
            if (same_id == merged.models.end()) {
                merged.models.push_back(model);
            } else {
                *same_id = model;
            }
        }
    }
    return merged;
}

}  // namespace dikto::models
