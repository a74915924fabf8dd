#include "core/models/catalog_loader.h"

#include "core/log/log.h"
#include "tests/support/log_capture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace dikto::models {
namespace {

const QByteArray DIGEST = QByteArray(64, 'a');

QByteArray single_file_entry(const QByteArray &id, const QByteArray &extra = {}) {
    return "{\"id\":\"" + id + "\",\"languages\":[\"multi\"],\"license\":{\"id\":\"MIT\"}," +
           "\"url\":\"https://example.org/" + id + ".bin\",\"sha256\":\"" + DIGEST +
           "\",\"size_bytes\":10" + extra + "}";
}

class CatalogFiles : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &contents) {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    }
    QString write_models(const QString &name, const QList<QByteArray> &entries) {
        return write(name, "{\"models\":[" + entries.join(',') + "]}");
    }
    QString missing(const QString &name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

struct RejectionCase {
    QByteArray entry;
    QString problem;
};

TEST_F(CatalogFiles, RejectsInvalidEntriesWithTheFirstFailingReason) {
    const QByteArray license = ",\"license\":{\"id\":\"MIT\"}";
    const QByteArray languages = ",\"languages\":[\"sv\"]";
    const QByteArray file_ok = "\"name\":\"model.bin\",\"url\":\"https://x/m\",\"sha256\":\"" +
                               DIGEST + "\",\"size_bytes\":1";
    const RejectionCase cases[] = {
        {"42", "entry is not an object: 42"},
        {"{\"id\":\"\"}", "entry without a valid id: {\"id\":\"\"}"},
        {"{\"id\":\"m\"}", "m: missing required field 'license'"},
        {"{\"id\":\"m\"" + license + "}", "m: missing required field 'languages'"},
        {"{\"id\":\"m\"" + license + languages + ",\"files\":[3]}",
         "m: files entries must be objects"},
        {"{\"id\":\"m\"" + license + languages +
             ",\"files\":[{\"name\":\"a\",\"url\":\"http://x\",\"sha256\":\"" + DIGEST +
             "\",\"size_bytes\":1}]}",
         "m: file url must be https"},
        {"{\"id\":\"m\"" + license + languages +
             ",\"files\":[{\"name\":\"a\",\"url\":\"https://"
             "x\",\"sha256\":\"AB\",\"size_bytes\":1}]}",
         "m: file sha256 must be 64 lowercase hex chars"},
        {"{\"id\":\"m\"" + license + languages +
             ",\"files\":[{\"name\":\"dir/a\",\"url\":\"https://x\",\"sha256\":\"" + DIGEST +
             "\",\"size_bytes\":1}]}",
         "m: file name must be a plain filename"},
        {"{\"id\":\"m\"" + license + languages + ",\"files\":[{" + file_ok +
             "},{\"name\":\"b\",\"url\":\"https://x\",\"sha256\":\"" + DIGEST +
             "\",\"size_bytes\":1.5}]}",
         "m: file size_bytes must be a positive integer"},
        {"{\"id\":\"m\"" + license + languages + ",\"sha256\":\"" + DIGEST + "\",\"size_bytes\":1}",
         "m: missing required field 'url'"},
        {"{\"id\":\"m\"" + license + languages + ",\"url\":\"https://x\",\"size_bytes\":1}",
         "m: missing required field 'sha256'"},
        {"{\"id\":\"m\"" + license + languages + ",\"downloadable\":false,\"url\":\"https://x\"}",
         "m: missing required field 'size_bytes'"},
        {single_file_entry("m").replace("https://", "http://"), "m: url must be https"},
        {single_file_entry("m").replace(DIGEST, DIGEST.toUpper()),
         "m: sha256 must be 64 lowercase hex chars"},
        {single_file_entry("m").replace("\"size_bytes\":10", "\"size_bytes\":0"),
         "m: size_bytes must be a positive integer"},
        {single_file_entry("m").replace("\"size_bytes\":10", "\"size_bytes\":-5"),
         "m: size_bytes must be a positive integer"},
        {single_file_entry("m").replace("\"size_bytes\":10", "\"size_bytes\":10.0"),
         "m: size_bytes must be a positive integer"},
        {single_file_entry("m").replace("[\"multi\"]", "[]"),
         "m: languages must be a non-empty string list"},
        {single_file_entry("m").replace("[\"multi\"]", "[\"sv\",1]"),
         "m: languages must be a non-empty string list"},
        {single_file_entry("m").replace("{\"id\":\"MIT\"}", "{\"url\":\"https://x\"}"),
         "m: license.id is required"},
    };
    for (const RejectionCase &test : cases) {
        const Catalog catalog =
            load_catalog_file(write_models(QStringLiteral("models.json"), {test.entry}));
        EXPECT_TRUE(catalog.models.empty()) << test.entry.toStdString();
        EXPECT_EQ(catalog.problems, QStringList{QStringLiteral("models.json: ") + test.problem})
            << test.entry.toStdString();
    }
}

// Ids and file names become paths below the models folder; anything but one plain component
// could place a download elsewhere.
TEST_F(CatalogFiles, RefusesIdsAndFileNamesThatAreNotOnePlainPathComponent) {
    const QByteArray hostile[] = {
        "..", ".", "../x", "x/..", "a/b", "/etc/passwd", "a\\\\b", "..\\\\x", "-rf", "a\\u0000b",
    };
    for (const QByteArray &name : hostile) {
        const QByteArray files = ",\"files\":[{\"name\":\"" + name +
                                 "\",\"url\":\"https://x/m\",\"sha256\":\"" + DIGEST +
                                 "\",\"size_bytes\":1}]";
        const Catalog by_id = load_catalog_file(
            write_models(QStringLiteral("models.user.json"), {single_file_entry(name)}));
        EXPECT_TRUE(by_id.models.empty()) << name.toStdString();
        ASSERT_EQ(by_id.problems.size(), 1) << name.toStdString();
        EXPECT_TRUE(by_id.problems[0].startsWith(
            QStringLiteral("models.user.json: entry without a valid id: ")))
            << by_id.problems[0].toStdString();

        const Catalog by_file = load_catalog_file(
            write_models(QStringLiteral("models.user.json"), {single_file_entry("m", files)}));
        EXPECT_TRUE(by_file.models.empty()) << name.toStdString();
        EXPECT_EQ(
            by_file.problems,
            QStringList{QStringLiteral("models.user.json: m: file name must be a plain filename")})
            << name.toStdString();
    }

    const Catalog runtime = load_catalog_file(write_models(
        QStringLiteral("models.user.json"),
        {single_file_entry("m", ",\"downloadable\":false,\"runtime\":\"../../bin\"")}));
    EXPECT_EQ(runtime.problems,
              QStringList{QStringLiteral("models.user.json: m: runtime must be a plain name")});

    const Catalog plain = load_catalog_file(
        write_models(QStringLiteral("models.user.json"),
                     {single_file_entry("kb-whisper.small_v2"), single_file_entry("..model.")}));
    EXPECT_EQ(plain.models.size(), 2u) << plain.problems.join('\n').toStdString();
}

TEST_F(CatalogFiles, RefusesFileSizesWhoseSumDoesNotFitSixtyFourBits) {
    const QByteArray file = "{\"name\":\"%1\",\"url\":\"https://x/m\",\"sha256\":\"" + DIGEST +
                            "\",\"size_bytes\":9223372036854775000}";
    const QByteArray entry =
        "{\"id\":\"huge\",\"languages\":[\"sv\"],\"license\":{\"id\":\"MIT\"},"
        "\"files\":[" +
        QByteArray(file).replace("%1", "a") + "," + QByteArray(file).replace("%1", "b") + "]}";
    const Catalog catalog =
        load_catalog_file(write_models(QStringLiteral("models.user.json"), {entry}));
    EXPECT_TRUE(catalog.models.empty());
    EXPECT_EQ(catalog.problems,
              QStringList{QStringLiteral("models.user.json: huge: file sizes add up to more "
                                         "than 9223372036854775807 bytes")});
}

// Copying or printing a value recurses once per level; a file nested this deep used to overflow
// the stack of whichever thread first read the catalogue.
TEST_F(CatalogFiles, RefusesDeeplyNestedFilesAndDescribesLargeEntriesBriefly) {
    const int levels = 100'000;
    const QByteArray deep = QByteArray(levels, '[') + QByteArray(levels, ']');
    const QString builtin = write_models(QStringLiteral("models.json"), {single_file_entry("a")});
    const QString user = write_models(QStringLiteral("models.user.json"),
                                      {"{\"id\":" + deep + ",\"languages\":[\"sv\"]}"});

    const Catalog catalog = load_catalog(user, builtin);
    EXPECT_EQ(catalog.models.size(), 1u);
    EXPECT_EQ(
        catalog.problems,
        QStringList{QStringLiteral("models.user.json: unreadable (nested deeper than 64 levels)")});

    const QByteArray shallow_but_long =
        "[" + QByteArray("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[") +
        QByteArray("]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]") + ",\"" +
        QByteArray(100'000, 'x') + "\"]";
    const Catalog described =
        load_catalog_file(write_models(QStringLiteral("models.user.json"), {shallow_but_long}));
    ASSERT_EQ(described.problems.size(), 1);
    EXPECT_TRUE(described.problems[0].startsWith(
        QStringLiteral("models.user.json: entry is not an object: [[[[")))
        << described.problems[0].toStdString();
    EXPECT_LT(described.problems[0].size(), 200) << "the entry is described, not printed";
    EXPECT_TRUE(described.problems[0].endsWith(QStringLiteral("(array of 2 elements)")))
        << described.problems[0].toStdString();
}

TEST_F(CatalogFiles, ReadsEveryFieldWithItsDefault) {
    const Catalog catalog = load_catalog_file(
        write_models(QStringLiteral("models.json"),
                     {single_file_entry("plain"),
                      "{\"id\":\"multi\",\"languages\":[\"sv\"],\"license\":{\"id\":\"Apache-2.0\","
                      "\"url\":\"https://l\"},"
                      "\"engine\":\"fasterwhisper\",\"files\":["
                      "{\"name\":\"model.bin\",\"url\":\"https://x/a\",\"sha256\":\"" +
                          DIGEST +
                          "\",\"size_bytes\":100},"
                          "{\"name\":\"config.json\",\"url\":\"https://x/b\",\"sha256\":\"" +
                          DIGEST +
                          "\",\"size_bytes\":300}],"
                          "\"blurb\":{\"en\":\"English\",\"sv\":7,\"de\":\"\"}}",
                      "{\"id\":\"external\",\"languages\":[\"en\"],\"license\":{\"id\":\"CC-BY-4."
                      "0\"},\"engine\":\"parakeet\","
                      "\"downloadable\":false,\"url\":\"https://x/"
                      "p\",\"size_bytes\":5,\"runtime\":\"nemo\",\"model_ref\":\"nvidia/p\"}"}));
    ASSERT_TRUE(catalog.problems.isEmpty()) << catalog.problems.join('\n').toStdString();
    ASSERT_EQ(catalog.models.size(), 3u);

    const CatalogModel &plain = catalog.models[0];
    EXPECT_EQ(plain.name, QStringLiteral("plain"));
    EXPECT_EQ(plain.engine, QStringLiteral("whispercpp"));
    EXPECT_FALSE(plain.recommended);
    EXPECT_FALSE(plain.unpack);
    EXPECT_TRUE(plain.downloadable);
    EXPECT_EQ(plain.sha256, QString::fromLatin1(DIGEST));
    EXPECT_EQ(plain.size_bytes, 10);
    EXPECT_EQ(plain.license, (ModelLicense{QStringLiteral("MIT"), QString()}));

    const CatalogModel &multi = catalog.models[1];
    EXPECT_TRUE(multi.url.isEmpty());
    EXPECT_TRUE(multi.sha256.isEmpty());
    EXPECT_EQ(multi.size_bytes, 400);
    ASSERT_EQ(multi.files.size(), 2u);
    EXPECT_EQ(multi.files[1].name, QStringLiteral("config.json"));
    EXPECT_EQ(multi.blurb.size(), 2u);
    EXPECT_EQ(multi.blurb_for(QStringLiteral("de")), QStringLiteral("English"));
    EXPECT_EQ(multi.blurb_for(QStringLiteral("sv")), QStringLiteral("English"));
    EXPECT_EQ(plain.blurb_for(QStringLiteral("en")), QString());

    const CatalogModel &external = catalog.models[2];
    EXPECT_FALSE(external.downloadable);
    EXPECT_TRUE(external.sha256.isEmpty());
    EXPECT_EQ(external.runtime, QStringLiteral("nemo"));
    EXPECT_EQ(external.model_ref, QStringLiteral("nvidia/p"));
}

TEST_F(CatalogFiles, SupportsLanguagesAndFiltersByThem) {
    const Catalog catalog = load_catalog_file(
        write_models(QStringLiteral("models.json"),
                     {single_file_entry("any"),
                      single_file_entry("swedish").replace("[\"multi\"]", "[\"sv\"]")}));
    ASSERT_EQ(catalog.models.size(), 2u);
    EXPECT_TRUE(catalog.models[0].supports_language(QStringLiteral("xx")));
    EXPECT_TRUE(catalog.models[1].supports_language(QStringLiteral("sv")));
    EXPECT_FALSE(catalog.models[1].supports_language(QStringLiteral("en")));
    EXPECT_EQ(catalog.for_language(QStringLiteral("en")).size(), 1u);
    EXPECT_EQ(catalog.for_language(QStringLiteral("sv")).size(), 2u);
    EXPECT_EQ(catalog.by_id(QStringLiteral("swedish"))->id, QStringLiteral("swedish"));
    EXPECT_FALSE(catalog.by_id(QStringLiteral("none")).has_value());
}

TEST_F(CatalogFiles, UserEntriesReplaceBuiltInOnesInPlaceAndNewOnesFollow) {
    const QString builtin = write_models(QStringLiteral("models.json"),
                                         {single_file_entry("a"), single_file_entry("b"),
                                          single_file_entry("a", ",\"name\":\"second a\"")});
    const QString user =
        write_models(QStringLiteral("models.user.json"),
                     {single_file_entry("new"), single_file_entry("b", ",\"name\":\"mine\"")});
    const Catalog catalog = load_catalog(user, builtin);
    QStringList order;
    for (const CatalogModel &model : catalog.models) {
        order.append(model.id + QLatin1Char('=') + model.name);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("a=second a"), QStringLiteral("b=mine"),
                                  QStringLiteral("new=new")}));
    EXPECT_TRUE(catalog.problems.isEmpty());
}

TEST_F(CatalogFiles, BrokenOrMissingFilesLeaveTheOtherFileIntact) {
    const QString builtin = write_models(QStringLiteral("models.json"), {single_file_entry("a")});

    const Catalog unreadable_user =
        load_catalog(write(QStringLiteral("models.user.json"), "{not json"), builtin);
    EXPECT_EQ(unreadable_user.models.size(), 1u);
    ASSERT_EQ(unreadable_user.problems.size(), 1);
    EXPECT_TRUE(
        unreadable_user.problems[0].startsWith(QStringLiteral("models.user.json: unreadable (")));

    const Catalog without_list =
        load_catalog(write(QStringLiteral("models.user.json"), "{\"models\":{}}"), builtin);
    EXPECT_EQ(without_list.problems,
              QStringList{QStringLiteral("models.user.json: no 'models' list")});

    const Catalog no_user = load_catalog(missing(QStringLiteral("absent.user.json")), builtin);
    EXPECT_EQ(no_user.models.size(), 1u);
    EXPECT_TRUE(no_user.problems.isEmpty());

    const Catalog nothing =
        load_catalog(missing(QStringLiteral("a.json")), missing(QStringLiteral("b.json")));
    EXPECT_TRUE(nothing.models.empty());
    EXPECT_TRUE(nothing.problems.isEmpty());
}

// The catalogue is kept between calls; an edit must still be seen at once, even one that keeps
// the file's size or lands within the same second as the previous version.
TEST_F(CatalogFiles, AnEditedUserFileIsSeenByTheNextLoad) {
    const QString builtin = write_models(QStringLiteral("models.json"), {single_file_entry("a")});
    const QString user = write_models(QStringLiteral("models.user.json"),
                                      {single_file_entry("b", ",\"name\":\"one\"")});
    EXPECT_EQ(load_catalog(user, builtin).by_id(QStringLiteral("b"))->name, QStringLiteral("one"));

    write_models(QStringLiteral("models.user.json"), {single_file_entry("b", ",\"name\":\"two\"")});
    EXPECT_EQ(load_catalog(user, builtin).by_id(QStringLiteral("b"))->name, QStringLiteral("two"))
        << "same size, same second";

    write_models(QStringLiteral("models.user.json"), {single_file_entry("c")});
    const Catalog edited = load_catalog(user, builtin);
    EXPECT_FALSE(edited.by_id(QStringLiteral("b")).has_value());
    EXPECT_TRUE(edited.by_id(QStringLiteral("c")).has_value());

    QFile::remove(user);
    EXPECT_EQ(load_catalog(user, builtin).models.size(), 1u);

    write_models(QStringLiteral("models.json"), {single_file_entry("z")});
    EXPECT_TRUE(load_catalog(user, builtin).by_id(QStringLiteral("z")).has_value());
}

TEST_F(CatalogFiles, MergesLargeUserFilesById) {
    QList<QByteArray> builtin_entries;
    for (int index = 0; index < 50; ++index) {
        builtin_entries.append(single_file_entry("m" + QByteArray::number(index)));
    }
    QList<QByteArray> user_entries;
    for (int index = 20'000; index > 0; --index) {
        user_entries.append(
            single_file_entry("m" + QByteArray::number(index), ",\"name\":\"user\""));
    }
    const Catalog catalog =
        load_catalog(write_models(QStringLiteral("models.user.json"), user_entries),
                     write_models(QStringLiteral("models.json"), builtin_entries));
    ASSERT_EQ(catalog.models.size(), 20'001u);
    EXPECT_EQ(catalog.models[0].id, QStringLiteral("m0"));
    EXPECT_EQ(catalog.models[0].name, QStringLiteral("m0"));
    EXPECT_EQ(catalog.models[49].id, QStringLiteral("m49"));
    EXPECT_EQ(catalog.models[49].name, QStringLiteral("user"));
    EXPECT_EQ(catalog.models[50].id, QStringLiteral("m20000"));
    EXPECT_EQ(catalog.models.back().id, QStringLiteral("m50"));
}

TEST_F(CatalogFiles, LogsEachProblemOnceAsAWarning) {
    testing::LogCapture log("dikto.catalog");
    const QString builtin = write_models(QStringLiteral("models.json"), {single_file_entry("a")});
    const QString user = write_models(
        QStringLiteral("models.user.json"),
        {single_file_entry("insecure").replace("https://", "http://"), "{\"name\":\"no id\"}"});
    for (int load = 0; load < 3; ++load) {
        EXPECT_EQ(load_catalog(user, builtin).problems.size(), 2);
    }

    const std::vector<log::Record> records = log.records();
    ASSERT_EQ(records.size(), 2u);
    for (const log::Record &record : records) {
        EXPECT_EQ(record.level, log::Level::Warning);
    }
    EXPECT_NE(records[0].message.find("models.user.json: insecure: url must be https"),
              std::string::npos)
        << records[0].message;
    EXPECT_NE(records[1].message.find("models.user.json: entry without a valid id"),
              std::string::npos)
        << records[1].message;
}

TEST(BuiltInCatalog, HoldsThePinnedFirstRunModelsWithoutProblems) {
    const QString builtin =
        QString::fromLocal8Bit(qgetenv("DIKTO_SOURCE_DIR")) + QStringLiteral("/data/models.json");
    const Catalog catalog = load_catalog(QStringLiteral("/nonexistent/models.user.json"), builtin);
    EXPECT_TRUE(catalog.problems.isEmpty()) << catalog.problems.join('\n').toStdString();
    for (const char *id :
         {"kb-whisper-tiny-ggml-q5", "kb-whisper-base-ggml-q5", "kb-whisper-small-ggml-q5",
          "whisper-tiny-ggml-q5", "whisper-base-ggml-q5", "whisper-small-ggml-q5",
          "whisper-large-v3-turbo-ggml-q5"}) {
        const auto model = catalog.by_id(QString::fromLatin1(id));
        ASSERT_TRUE(model.has_value()) << id;
        EXPECT_TRUE(model->url.contains(QStringLiteral("/resolve/"))) << id;
        EXPECT_FALSE(model->blurb_for(QStringLiteral("sv")).isEmpty()) << id;
    }
}

}  // namespace
}  // namespace dikto::models
