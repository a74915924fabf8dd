#include "core/models/catalog_loader.h"

#include "core/log/log.h"
#include "core/models/bounded_json.h"
#include "core/paths/share_dir.h"
#include "core/paths/user_dirs.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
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

const log::Logger &catalog_log() {
    return log::logger("dikto.catalog");
}

constexpr qsizetype DESCRIPTION_CHARS = 80;

QString type_and_size(const Json &value) {
    if (value.is_object()) {
        return QStringLiteral("object of %1 members").arg(value.size());
    }
    if (value.is_array()) {
        return QStringLiteral("array of %1 elements").arg(value.size());
    }
    return QStringLiteral("string of %1 bytes").arg(value.get_ref<const std::string &>().size());
}

// Appends the compact JSON form of the value until `out` holds more than the budget. Each level
// adds at least one character, so the recursion ends within the budget whatever the nesting.
void describe_into(const Json &value, std::string &out, std::size_t budget) {
    if (out.size() > budget) {
        return;
    }
    if (value.is_string()) {
        const std::string &whole = value.get_ref<const std::string &>();
        const std::string prefix = whole.substr(0, budget + 1 - out.size());
        out += Json(prefix).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end() && out.size() <= budget; ++member) {
            out += first ? "" : ",";
            first = false;
            describe_into(Json(member.key()), out, budget);
            out += ':';
            describe_into(member.value(), out, budget);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto element = value.begin(); element != value.end() && out.size() <= budget;
             ++element) {
            out += first ? "" : ",";
            first = false;
            describe_into(*element, out, budget);
        }
        out += ']';
    } else {
        out += value.dump();
    }
}

// An offending entry as the user wrote it when it is short; otherwise its beginning, its type and
// size. Never serialised whole: the entry may be huge.
QString describe(const Json &entry) {
    std::string out;
    describe_into(entry, out, DESCRIPTION_CHARS);
    if (static_cast<qsizetype>(out.size()) <= DESCRIPTION_CHARS) {
        return text(out);
    }
    const QString prefix = QString::fromUtf8(out.data(), DESCRIPTION_CHARS);
    return prefix + QStringLiteral("\u2026 (") + type_and_size(entry) + QLatin1Char(')');
}

bool is_plain_name(const std::string &name) {
    return is_plain_path_component(text(name));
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
        if (!name.is_string() || !is_plain_name(name.get_ref<const std::string &>())) {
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
        throw Rejected{QStringLiteral("entry is not an object: ") + describe(entry)};
    }
    const Json id_value = entry.value("id", Json());
    if (!id_value.is_string() || !is_plain_name(id_value.get_ref<const std::string &>())) {
        throw Rejected{QStringLiteral("entry without a valid id: ") + describe(entry)};
    }
    CatalogModel model;
    model.id = text(id_value.get<std::string>());
    require(entry, model.id, {"license", "languages"});

    model.files = parse_files(entry, model.id);
    model.downloadable = bool_or(entry, "downloadable", true);
    if (model.is_multi_file()) {
        model.url = string_or(entry, "url");
        for (const CatalogFile &file : model.files) {
            if (file.size_bytes > std::numeric_limits<std::int64_t>::max() - model.size_bytes) {
                throw Rejected{model.id +
                               QStringLiteral(": file sizes add up to more than %1 bytes")
                                   .arg(std::numeric_limits<std::int64_t>::max())};
            }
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
    // The runtime (or the engine standing in for it) names a folder beside the models folder.
    const QString runtime_folder = model.runtime.isEmpty() ? model.engine : model.runtime;
    if (!model.downloadable && !is_plain_path_component(runtime_folder)) {
        throw Rejected{model.id + QStringLiteral(": runtime must be a plain name")};
    }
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
    return paths::share_dir() + QStringLiteral("/data/models.json");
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
    if (!file.open(QIODevice::ReadOnly)) {
        catalog.problems.append(
            QStringLiteral("%1: unreadable (%2)").arg(file_name, file.errorString()));
        return catalog;
    }
    const QByteArray bytes = file.readAll();
    json::Parsed<Json> parsed =
        json::parse_bounded<Json>(std::string_view(bytes.constData(), bytes.size()));
    if (!parsed.error.empty()) {
        catalog.problems.append(
            QStringLiteral("%1: unreadable (%2)").arg(file_name, text(parsed.error)));
        return catalog;
    }
    const Json &document = parsed.value;
    const auto models = document.is_object() ? document.find("models") : document.end();
    if (!document.is_object() || models == document.end() || !models->is_array()) {
        catalog.problems.append(file_name + QStringLiteral(": no 'models' list"));
        return catalog;
    }
    catalog.models.reserve(models->size());
    for (const Json &entry : *models) {
        try {
            catalog.models.push_back(parse_entry(entry));
        } catch (const Rejected &rejected) {
            catalog.problems.append(file_name + QStringLiteral(": ") + rejected.reason);
        }
    }
    return catalog;
}

namespace {

// What identifies one version of a file without reading it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    bool operator==(const FileStamp &) const = default;
};

std::int64_t nanoseconds(const timespec &time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stamp_of(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {true,
            status.st_dev,
            status.st_ino,
            status.st_size,
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

std::int64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// File systems store times in ticks of up to two seconds, so two writes within one tick can
// leave the same size and times. A file younger than that at the time it is read is read again
// on the next call, until its stamp can be trusted.
constexpr std::int64_t TIMESTAMP_TICK_NS = 2'000'000'000;

struct CachedFile {
    QString path;
    FileStamp stamp;
    bool settled = false;  // the stamp was older than one tick when the file was read
    std::shared_ptr<const Catalog> catalog;
};

// The parsed catalogue files and their merge, kept between calls: a large user file takes long
// to read and the dictation service asks on the GUI thread for every model look-up.
struct CatalogCache {
    // Guards the members below. Files are read and merged without it; only the look-up and the
    // store hold it, so a slow read never blocks another caller's cached answer.
    std::mutex lock;
    CachedFile builtin;
    CachedFile user;
    std::shared_ptr<const Catalog> merged;
};

CatalogCache &catalog_cache() {
    static CatalogCache cache;
    return cache;
}

bool still_valid(const CachedFile &cached, const QString &path, const FileStamp &stamp) {
    return cached.catalog && cached.settled && cached.path == path && cached.stamp == stamp;
}

// The file as last read when that is still its content, else read afresh.
CachedFile current(const CachedFile &cached, const QString &path) {
    const std::int64_t read_at = now_ns();
    const FileStamp stamp = stamp_of(path);
    if (still_valid(cached, path, stamp)) {
        return cached;
    }
    const bool settled = !stamp.exists || read_at - stamp.modified_ns > TIMESTAMP_TICK_NS;
    return {path, stamp, settled, std::make_shared<const Catalog>(load_catalog_file(path))};
}

// Problems of the new version that the previous version of the same file did not have.
QStringList new_problems(const CachedFile &previous, const CachedFile &now) {
    if (!previous.catalog || previous.path != now.path) {
        return now.catalog->problems;
    }
    QStringList fresh;
    for (const QString &problem : now.catalog->problems) {
        if (!previous.catalog->problems.contains(problem)) {
            fresh.append(problem);
        }
    }
    return fresh;
}

Catalog merge(const Catalog &builtin, const Catalog &user) {
    Catalog merged;
    merged.problems = builtin.problems + user.problems;
    merged.models.reserve(builtin.models.size() + user.models.size());
    QHash<QString, std::size_t> position;
    for (const std::vector<CatalogModel> *models : {&builtin.models, &user.models}) {
        for (const CatalogModel &model : *models) {
            const auto known = position.constFind(model.id);
            if (known == position.constEnd()) {
                position.insert(model.id, merged.models.size());
                merged.models.push_back(model);
            } else {
                merged.models[*known] = model;
            }
        }
    }
    return merged;
}

}  // namespace

Catalog load_catalog(const std::optional<QString> &user_path,
                     const std::optional<QString> &builtin_path) {
    const QString builtin_file = builtin_path ? *builtin_path : builtin_catalog_path();
    const QString user_file = user_path ? *user_path : user_catalog_path();
    CatalogCache &cache = catalog_cache();

    CachedFile builtin;
    CachedFile user;
    {
        std::lock_guard guard(cache.lock);
        builtin = cache.builtin;
        user = cache.user;
    }
    CachedFile builtin_now = current(builtin, builtin_file);
    CachedFile user_now = current(user, user_file);
    const bool unchanged =
        builtin_now.catalog == builtin.catalog && user_now.catalog == user.catalog;

    std::shared_ptr<const Catalog> merged;
    QStringList to_log;
    {
        std::lock_guard guard(cache.lock);
        if (unchanged && cache.merged && cache.builtin.catalog == builtin.catalog &&
            cache.user.catalog == user.catalog) {
            merged = cache.merged;
        }
    }
    if (merged) {
        return *merged;
    }

    merged = std::make_shared<const Catalog>(merge(*builtin_now.catalog, *user_now.catalog));
    {
        std::lock_guard guard(cache.lock);
        // Compared with what is stored now, so that a problem another caller has just logged
        // is not logged twice.
        to_log = new_problems(cache.builtin, builtin_now) + new_problems(cache.user, user_now);
        cache.builtin = std::move(builtin_now);
        cache.user = std::move(user_now);
        cache.merged = merged;
    }
    for (const QString &problem : to_log) {
        catalog_log().warning(QStringLiteral("model catalogue problem: %1").arg(problem));
    }
    return *merged;
}

}  // namespace dikto::models
