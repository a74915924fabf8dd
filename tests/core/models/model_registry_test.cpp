#include "core/models/model_registry.h"
#include "core/models/system_memory.h"
#include "tests/support/temp_home.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto::models {
namespace {

CatalogModel single_file(const QString &id, std::int64_t size, QStringList languages = {"multi"},
                         bool recommended = false) {
    CatalogModel model;
    model.id = id;
    model.engine = QStringLiteral("whispercpp");
    model.languages = std::move(languages);
    model.url = QStringLiteral("https://example.org/") + id + QStringLiteral(".bin");
    model.size_bytes = size;
    model.recommended = recommended;
    return model;
}

class Registry : public ::testing::Test {
protected:
    QString dir() const { return dir_.path(); }
    void write(const QString &path, qint64 size) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'm'));
    }
    void install(const CatalogModel &model) { write(model_path(model, dir()), model.size_bytes); }

    QTemporaryDir dir_;
};

TEST_F(Registry, ModelPathsFollowTheKindOfModel) {
    CatalogModel plain = single_file(QStringLiteral("m"), 1);
    struct Case {
        QString url;
        QString file;
    };
    const Case cases[] = {
        {QStringLiteral("https://x/model"), QStringLiteral("m.bin")},
        {QStringLiteral("https://x/model.bin"), QStringLiteral("m.bin")},
        {QStringLiteral("https://x/model.gguf"), QStringLiteral("m.gguf")},
        {QStringLiteral("https://x/.hidden"), QStringLiteral("m.bin")},
        {QStringLiteral("https://x/model."), QStringLiteral("m.bin")},
        {QStringLiteral("https://x.org/dir/"), QStringLiteral("m.bin")},
    };
    for (const Case &test : cases) {
        plain.url = test.url;
        EXPECT_EQ(model_path(plain, QStringLiteral("/d")), QStringLiteral("/d/") + test.file)
            << test.url.toStdString();
    }

    CatalogModel archive = plain;
    archive.unpack = true;
    archive.url = QStringLiteral("https://x/model.tar.bz2");
    EXPECT_EQ(model_path(archive, QStringLiteral("/d")), QStringLiteral("/d/m"));
    archive.url = QStringLiteral("https://x/model.zip");
    EXPECT_EQ(model_path(archive, QStringLiteral("/d")), QStringLiteral("/d/m.bin"));

    CatalogModel multi = plain;
    multi.files = {{QStringLiteral("model.bin"), QStringLiteral("https://x"), QString(), 1}};
    EXPECT_EQ(model_path(multi, QStringLiteral("/d")), QStringLiteral("/d/m"));
    EXPECT_EQ(sidecar_path(multi, QStringLiteral("/d")), QStringLiteral("/d/m.installed.json"));
}

TEST_F(Registry, DirectoriesComeFromTheUserFoldersAndTheOverride) {
    testing::TempHome home;
    EXPECT_EQ(models_dir(), home.path() + QStringLiteral("/data/dikto/models"));
    EXPECT_EQ(models_dir(QStringLiteral("~/Models")), QDir::homePath() + QStringLiteral("/Models"));
    EXPECT_EQ(models_dir(QStringLiteral("/srv/models")), QStringLiteral("/srv/models"));

    CatalogModel external = single_file(QStringLiteral("p"), 1);
    external.downloadable = false;
    external.engine = QStringLiteral("parakeet");
    EXPECT_EQ(external_runtime_dir(external),
              experimental_dir() + QStringLiteral("/parakeet-venv"));
    external.runtime = QStringLiteral("nemo");
    EXPECT_EQ(model_path(external, QStringLiteral("/ignored")),
              experimental_dir() + QStringLiteral("/nemo-venv"));
    EXPECT_FALSE(is_installed(external, dir()));
    write(external_runtime_python(external), 1);
    EXPECT_TRUE(is_installed(external, dir()));
}

TEST_F(Registry, InstalledChecksSizesAndInstallRecords) {
    const CatalogModel plain = single_file(QStringLiteral("plain"), 10);
    write(model_path(plain, dir()), 9);
    EXPECT_FALSE(is_installed(plain, dir()));
    write(model_path(plain, dir()), 10);
    EXPECT_TRUE(is_installed(plain, dir()));

    CatalogModel zip = single_file(QStringLiteral("zipped"), 1000);
    zip.unpack = true;
    zip.url = QStringLiteral("https://x/model.zip");
    write(model_path(zip, dir()), 40);
    EXPECT_FALSE(is_installed(zip, dir()));
    record_install(zip, dir());
    EXPECT_TRUE(is_installed(zip, dir()));
    write(model_path(zip, dir()), 41);
    EXPECT_FALSE(is_installed(zip, dir()));

    CatalogModel tar = zip;
    tar.id = QStringLiteral("tarred");
    tar.url = QStringLiteral("https://x/model.tar.bz2");
    write(model_path(tar, dir()) + QStringLiteral("/sub/tokens.txt"), 3);
    EXPECT_FALSE(is_installed(tar, dir()));
    record_install(tar, dir());
    EXPECT_TRUE(is_installed(tar, dir()));
    QFile sidecar(sidecar_path(tar, dir()));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    EXPECT_EQ(sidecar.readAll(), QByteArray("{\"file_count\":1}"));

    CatalogModel multi = single_file(QStringLiteral("multi"), 0);
    multi.files = {{QStringLiteral("model.bin"), QStringLiteral("https://x/a"), QString(), 100},
                   {QStringLiteral("config.json"), QStringLiteral("https://x/b"), QString(), 300}};
    write(model_path(multi, dir()) + QStringLiteral("/model.bin"), 100);
    EXPECT_FALSE(is_installed(multi, dir()));
    write(model_path(multi, dir()) + QStringLiteral("/config.json"), 300);
    EXPECT_TRUE(is_installed(multi, dir()));
}

// Copying a value recurses once per level; an install record nested this deep used to overflow
// the stack of whoever asked whether the model is installed.
TEST_F(Registry, ADeeplyNestedInstallRecordMeansNotInstalled) {
    CatalogModel zip = single_file(QStringLiteral("zipped"), 1000);
    zip.unpack = true;
    zip.url = QStringLiteral("https://x/model.zip");
    write(model_path(zip, dir()), 1000);
    const int levels = 100'000;
    QFile sidecar(sidecar_path(zip, dir()));
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
    sidecar.write("{\"size\":1000,\"x\":" + QByteArray(levels, '[') + QByteArray(levels, ']') +
                  "}");
    sidecar.close();

    EXPECT_FALSE(is_installed(zip, dir()));
}

TEST_F(Registry, ChecksumIsComparedForPlainModelsOnly) {
    CatalogModel plain = single_file(QStringLiteral("plain"), 5);
    write(model_path(plain, dir()), 5);
    plain.sha256 = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(5, 'm'), QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(verify_checksum(plain, dir()));
    plain.sha256[0] = plain.sha256[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_FALSE(verify_checksum(plain, dir()));
    EXPECT_FALSE(verify_checksum(single_file(QStringLiteral("absent"), 5), dir()));
}

struct SelectionCase {
    const char *label;
    QString preferred;
    QString hint;
    QString expected;  // empty: nothing chosen
};

TEST_F(Registry, SelectsThePreferredSuitableRecommendedOrLargestModel) {
    Catalog catalog;
    catalog.models = {single_file(QStringLiteral("english"), 50, {"en"}),
                      single_file(QStringLiteral("multi-a"), 40),
                      single_file(QStringLiteral("multi-b"), 40),
                      single_file(QStringLiteral("swedish-rec"), 10, {"sv"}, true),
                      single_file(QStringLiteral("not-installed"), 99, {"sv"}, true)};
    EXPECT_FALSE(
        select_model(catalog, dir(), QStringLiteral("english"), QStringLiteral("sv")).has_value());
    for (int index = 0; index < 4; ++index) {
        install(catalog.models[static_cast<std::size_t>(index)]);
    }
    const SelectionCase cases[] = {
        {"preferred without a hint", QStringLiteral("english"), QStringLiteral("auto"),
         QStringLiteral("english")},
        {"preferred that does not speak the hint", QStringLiteral("english"), QStringLiteral("de"),
         QStringLiteral("multi-a")},
        {"recommended for the hint", QStringLiteral("multi-b"), QStringLiteral("sv"),
         QStringLiteral("multi-b")},
        {"recommended among suitable", QString(), QStringLiteral("sv"),
         QStringLiteral("swedish-rec")},
        {"largest suitable, first among equals", QString(), QStringLiteral("de"),
         QStringLiteral("multi-a")},
        {"unknown preferred id is ignored", QStringLiteral("ghost"), QString(),
         QStringLiteral("swedish-rec")},
        {"ml matches the multilingual models", QString(), QStringLiteral("ml"),
         QStringLiteral("multi-a")},
    };
    for (const SelectionCase &test : cases) {
        const auto chosen = select_model(catalog, dir(), test.preferred, test.hint);
        ASSERT_TRUE(chosen.has_value()) << test.label;
        EXPECT_EQ(chosen->id, test.expected) << test.label;
    }

    Catalog english_only;
    english_only.models = {catalog.models[0]};
    EXPECT_FALSE(select_model(english_only, dir(), QStringLiteral("english"), QStringLiteral("sv"))
                     .has_value())
        << "an English model is never used for Swedish";
    EXPECT_FALSE(select_model(english_only, dir(), {}, QStringLiteral("ml")).has_value());

    Catalog unrecommended;
    unrecommended.models = {single_file(QStringLiteral("multi-a"), 40),
                            single_file(QStringLiteral("multi-b"), 40),
                            single_file(QStringLiteral("english"), 50, {"en"})};
    EXPECT_EQ(select_model(unrecommended, dir())->id, QStringLiteral("english"));
    EXPECT_EQ(select_model(unrecommended, dir(), {}, QStringLiteral("fr"))->id,
              QStringLiteral("multi-a"));
}

TEST(SystemMemory, ReadsMemTotalOrFallsBackToEightGigabytes) {
    const std::pair<QByteArray, double> cases[] = {
        {"MemFree:  1 kB\nMemTotal:       16384000 kB\n", 15.625},
        {"", 8.0},
        {"MemFree: 100 kB\n", 8.0},
        {"MemTotal: lots kB\n", 8.0},
    };
    for (const auto &[meminfo, gigabytes] : cases) {
        EXPECT_DOUBLE_EQ(ram_gb_from_meminfo(meminfo), gigabytes) << meminfo.toStdString();
    }
    EXPECT_GT(system_ram_gb(), 0.0);
}

}  // namespace
}  // namespace dikto::models
