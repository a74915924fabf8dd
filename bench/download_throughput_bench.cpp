// Throughput of DownloadManager on a 256 MiB file from a loopback server, against `curl -o` on the
// same file from the same server in the same run (target: at least 0.9 of curl), and the growth of
// resident memory during the manager's transfer (which should stay flat).

#include "core/models/download_manager.h"
#include "model_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr qsizetype FILE_BYTES = 256LL * 1024 * 1024;
constexpr int ROUNDS = 3;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long resident_bytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

double curl_seconds(const QString &url, const QString &target) {
    const Clock::time_point start = Clock::now();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), target, url});
    curl.waitForFinished(-1);
    const double seconds = seconds_since(start);
    if (curl.exitCode() != 0 || QFile(target).size() != FILE_BYTES) {
        std::fprintf(stderr, "curl failed\n");
        std::exit(1);
    }
    QFile::remove(target);
    return seconds;
}

struct ManagerRun {
    double seconds = 0;
    long rss_growth = 0;
};

ManagerRun manager_run(const dikto::models::CatalogModel &model, const QString &models_dir) {
    dikto::models::DownloadManager manager(models_dir);
    QEventLoop loop;
    QObject::connect(
        &manager, &dikto::models::DownloadManager::stateChanged, &loop,
        [&](const QString &, const QString &state, const QString &detail) {
            if (state == QStringLiteral("done")) {
                loop.quit();
            } else if (state == QStringLiteral("failed") || state == QStringLiteral("canceled")) {
                std::fprintf(stderr, "download %s: %s\n", qPrintable(state), qPrintable(detail));
                std::exit(1);
            }
        });
    const long baseline = resident_bytes();
    std::atomic<long> peak{baseline};
    std::atomic<bool> running{true};
    std::thread sampler([&] {
        while (running) {
            peak = std::max(peak.load(), resident_bytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const Clock::time_point start = Clock::now();
    manager.enqueue(model);
    loop.exec();
    const double seconds = seconds_since(start);
    running = false;
    sampler.join();
    QDir(models_dir).removeRecursively();
    return {seconds, peak - baseline};
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QByteArray body(FILE_BYTES, '\0');
    for (qsizetype index = 0; index < body.size(); index += 4096) {
        body[index] = static_cast<char>(index / 4096);
    }
    dikto::testing::ModelServer server;
    server.serve(QStringLiteral("/big.bin"), body, dikto::testing::ModelServer::Mode::IgnoreRanges);

    dikto::models::CatalogModel model;
    model.id = QStringLiteral("big");
    model.url = server.url(QStringLiteral("/big.bin"));
    model.size_bytes = body.size();
    model.sha256 =
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());

    double best_curl = 1e9;
    double best_manager = 1e9;
    long worst_growth = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        best_curl =
            std::min(best_curl, curl_seconds(model.url, dir.filePath(QStringLiteral("curl.bin"))));
        const ManagerRun run = manager_run(model, dir.filePath(QStringLiteral("models")));
        best_manager = std::min(best_manager, run.seconds);
        worst_growth = std::max(worst_growth, run.rss_growth);
    }
    const double mib = static_cast<double>(FILE_BYTES) / (1024.0 * 1024.0);
    const double ratio = (mib / best_manager) / (mib / best_curl);
    std::printf(
        "download throughput: manager %.0f MiB/s, curl -o %.0f MiB/s (best of %d), ratio %.2f "
        "(target >= 0.9: %s); resident memory growth during the transfer %.1f MiB\n",
        mib / best_manager, mib / best_curl, ROUNDS, ratio, ratio >= 0.9 ? "met" : "missed",
        static_cast<double>(worst_growth) / (1024.0 * 1024.0));
    return 0;
}
