// SPDX-License-Identifier: MIT
// What proofreading adds on top of the model's own time, for a 2,000-word answer streamed by a
// loopback Ollama server in 200 lines: from the first line on the wire to the window's first
// previewChunk, and from the last byte of the answer to previewReady (which includes the word
// diff). Both are on the GUI thread's clock as the window would see them.
// Run: build/bin/proofread_overhead_bench
#include "core/proofread/ollama_proofreader.h"
#include "core/proofread/proofread_controller.h"
#include "core/settings/settings_service.h"
#include "service_server.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using dikto::testing::ServiceServer;

constexpr int WORDS = 2'000;
constexpr int WORDS_PER_LINE = 10;
constexpr int RUNS = 10;

QByteArray answer_line(const QString &content) {
    const QJsonObject line{{QStringLiteral("message"),
                            QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                        {QStringLiteral("content"), content}}},
                           {QStringLiteral("done"), false}};
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void report(const char *what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s median %7.2f ms   max %7.2f ms\n", what, samples[samples.size() / 2],
                samples.back());
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    dikto::testing::TempHome home;
    dikto::SettingsService settings(home.path() + QStringLiteral("/config.json"));

    QStringList original;
    QStringList corrected;
    for (int i = 0; i < WORDS; ++i) {
        original << QStringLiteral("word%1").arg(i % 300);
        corrected << (i % 10 == 5 ? QStringLiteral("changed%1").arg(i) : original.back());
    }
    ServiceServer::Reply reply;
    for (int first = 0; first < WORDS; first += WORDS_PER_LINE) {
        reply.chunks.push_back(
            answer_line((first == 0 ? QString() : QStringLiteral(" ")) +
                        corrected.mid(first, WORDS_PER_LINE).join(QLatin1Char(' '))));
    }
    reply.chunks.push_back("{\"done\":true,\"prompt_eval_count\":2600,\"eval_count\":2600}\n");
    ServiceServer server;
    server.reply("/api/chat", reply);

    dikto::proofread::ProofreadController controller(
        settings, QStringLiteral("en"), nullptr,
        [&server](const dikto::proofread::ProofreadProviderClass &, const QString &,
                  const QString &model) {
            return std::make_unique<dikto::proofread::OllamaProofreader>(QString(), model,
                                                                         server.base_url());
        });
    Clock::time_point first_chunk;
    Clock::time_point ready;
    QObject::connect(&controller, &dikto::proofread::ProofreadController::previewChunk,
                     [&first_chunk] {
                         if (first_chunk == Clock::time_point{}) {
                             first_chunk = Clock::now();
                         }
                     });
    QObject::connect(&controller, &dikto::proofread::ProofreadController::previewReady,
                     [&ready] { ready = Clock::now(); });

    std::vector<double> to_chunk;
    std::vector<double> to_ready;
    const QString text = original.join(QLatin1Char(' '));
    for (int run = 0; run < RUNS; ++run) {
        server.forget_writes();
        first_chunk = ready = {};
        controller.request(text, QStringLiteral("light"));
        if (!dikto::testing::wait_until([&] { return ready != Clock::time_point{}; },
                                        std::chrono::seconds(30), std::chrono::milliseconds(1))) {
            std::fprintf(stderr, "no previewReady\n");
            return 1;
        }
        to_chunk.push_back(milliseconds(first_chunk - server.first_write()));
        to_ready.push_back(milliseconds(ready - server.last_write()));
    }
    std::printf("%d-word answer in %zu lines, %d runs\n", WORDS, reply.chunks.size(), RUNS);
    report("first line -> previewChunk", to_chunk);
    report("last byte -> previewReady", to_ready);
    return 0;
}
