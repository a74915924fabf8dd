// How long the dictation service's model look-up waits for the catalogue on the GUI thread with a
// user catalogue of 20,000 entries: read and merged afresh, and answered from the kept copy.
// Run: build/bin/catalog_bench
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/models/catalog_loader.h"

namespace {

using namespace dikto::models;

constexpr int USER_ENTRIES = 20'000;

QByteArray user_catalogue() {
    QByteArray text = "{\"models\":[";
    for (int index = 0; index < USER_ENTRIES; ++index) {
        const QByteArray id = "user-model-" + QByteArray::number(index);
        text += (index == 0 ? "" : ",") + QByteArray("{\"id\":\"") + id +
                "\",\"name\":\"User model " + QByteArray::number(index) +
                "\",\"engine\":\"whispercpp\",\"languages\":[\"sv\",\"en\"],"
                "\"license\":{\"id\":\"MIT\",\"url\":\"https://example.org/license\"},"
                "\"url\":\"https://example.org/" +
                id + ".bin\",\"sha256\":\"" + QByteArray(64, 'a') +
                "\",\"size_bytes\":123456789,\"blurb\":{\"en\":\"A model\",\"sv\":\"En modell\"}}";
    }
    return text + "]}";
}

// A catalogue file last changed an hour ago, so that its times can be trusted.
QString write_settled(const QTemporaryDir &dir, const QString &name, const QByteArray &text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                     QFileDevice::FileModificationTime);
    return file.fileName();
}

struct Files {
    Files() {
        const QByteArray text = user_catalogue();
        first = write_settled(dir, QStringLiteral("first.user.json"), text);
        second = write_settled(dir, QStringLiteral("second.user.json"), text);
    }
    QTemporaryDir dir;
    QString first;
    QString second;
    QString builtin = QStringLiteral(DIKTO_SOURCE_DIR "/data/models.json");
};

Files &files() {
    static Files instance;
    return instance;
}

// Two user files in turn: the kept copy never matches, so every call reads and merges.
void BM_LoadCatalogCold(benchmark::State &state) {
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const Catalog catalog =
            load_catalog(flip ? files().first : files().second, files().builtin);
        benchmark::DoNotOptimize(catalog.models.size());
    }
}
BENCHMARK(BM_LoadCatalogCold)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogCached(benchmark::State &state) {
    load_catalog(files().first, files().builtin);
    for (auto _ : state) {
        const Catalog catalog = load_catalog(files().first, files().builtin);
        benchmark::DoNotOptimize(catalog.models.size());
    }
}
BENCHMARK(BM_LoadCatalogCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
