// SPDX-License-Identifier: MIT
// How much memory a fast proofreading stream costs the window: a loopback Ollama server sends a
// 1,000,000-character answer in 50,000 pieces as fast as the connection takes them, while the
// window spends 1 ms on each preview it is shown. Reports the rise of the process's peak resident
// memory over the stream, the number of previews and the time to the final answer.
// Run: build/bin/proofread_stream_memory_bench
#include "core/proofread/ollama_proofreader.h"
#include "core/proofread/proofread_controller.h"
#include "core/settings/settings_service.h"
#include "service_server.h"
#include "tests/support/app_process.h"
#include "tests/support/process_memory.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using dikto::testing::ServiceServer;

constexpr int ANSWER_CHARS = 1'000'000;
constexpr int PIECE_CHARS = 20;
// Lines per write: the loopback server pauses between writes, so the stream is sent in few.
constexpr int LINES_PER_WRITE = 1'000;

ServiceServer::Reply streamed_answer() {
    ServiceServer::Reply reply;
    const QByteArray piece(PIECE_CHARS, 'a');
    const QByteArray line =
        "{\"message\":{\"role\":\"assistant\",\"content\":\"" + piece + "\"},\"done\":false}\n";
    QByteArray write;
    for (int sent = 0, lines = 0; sent < ANSWER_CHARS; sent += PIECE_CHARS) {
        write += line;
        if (++lines % LINES_PER_WRITE == 0) {
            reply.chunks.push_back(write);
            write.clear();
        }
    }
    write += "{\"done\":true,\"done_reason\":\"stop\",\"prompt_eval_count\":1,\"eval_count\":1}\n";
    reply.chunks.push_back(write);
    return reply;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    dikto::testing::TempHome home;
    dikto::SettingsService settings(home.path() + QStringLiteral("/config.json"));
    ServiceServer server;
    server.reply("/api/chat", streamed_answer());

    dikto::proofread::ProofreadController controller(
        settings, QStringLiteral("en"), nullptr,
        [&server](const dikto::proofread::ProofreadProviderClass &, const QString &,
                  const QString &model) {
            return std::make_unique<dikto::proofread::OllamaProofreader>(QString(), model,
                                                                         server.base_url());
        });
    int previews = 0;
    bool ended = false;
    QString failure;
    QObject::connect(&controller, &dikto::proofread::ProofreadController::previewChunk, [&] {
        ++previews;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QObject::connect(&controller, &dikto::proofread::ProofreadController::previewReady,
                     [&] { ended = true; });
    QObject::connect(&controller, &dikto::proofread::ProofreadController::failed,
                     [&](const QString &message) {
                         failure = message;
                         ended = true;
                     });

    const QString text = QStringLiteral("The text to correct.");
    const double before = dikto::testing::status_memory_mib("VmHWM");
    const Clock::time_point started = Clock::now();
    controller.request(text, QStringLiteral("light"));
    if (!dikto::testing::wait_until([&] { return ended; }, std::chrono::minutes(10),
                                    std::chrono::milliseconds(1))) {
        std::fprintf(stderr, "the answer never ended\n");
        return 1;
    }
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "proofreading failed: %s\n", qPrintable(failure));
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("%d characters in %d pieces; the window spends 1 ms per preview\n", ANSWER_CHARS,
                ANSWER_CHARS / PIECE_CHARS);
    std::printf("peak memory rise     %8.1f MiB (target <= 50 MB)\n",
                dikto::testing::status_memory_mib("VmHWM") - before);
    std::printf("previews shown       %8d\n", previews);
    std::printf("to the final answer  %8.2f s\n", seconds);
    return 0;
}
