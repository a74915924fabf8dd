// SPDX-License-Identifier: MIT
// The cloud engines' own cost for a 60-second utterance: WAV encoding plus building the multipart
// request, and a whole transcribe against a loopback service that answers at once, next to
// `curl` posting the same body to the same service in the same run (target: at most 1.2 times
// curl's time).

#include "cloud_server.h"
#include "core/engines/cloud/multipart_form.h"
#include "core/engines/cloud/openai_compatible_engine.h"
#include "core/engines/cloud/wav_encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using dikto::engines::EncodedForm;
using dikto::engines::MultipartForm;

constexpr int ROUNDS = 9;
constexpr std::size_t UTTERANCE_SAMPLES = 60 * 16000;
const QByteArray ANSWER = R"({"text":"sixty seconds of speech"})";

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<float> utterance() {
    std::vector<float> audio(UTTERANCE_SAMPLES);
    for (std::size_t i = 0; i < audio.size(); ++i) {
        audio[i] = 0.3F * std::sin(static_cast<float>(i) * 0.07F);
    }
    return audio;
}

EncodedForm openai_form(const std::vector<float> &audio) {
    MultipartForm form;
    form.fields = {{"model", "gpt-4o-mini-transcribe"}, {"response_format", "json"}};
    form.file_bytes = dikto::engines::to_wav_bytes(audio);
    return dikto::engines::encode_multipart(form);
}

double curl_milliseconds(const QString &url, const EncodedForm &form, const QString &body_file) {
    const Clock::time_point start = Clock::now();
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"),
                QStringLiteral("/dev/null"), QStringLiteral("-H"),
                QString::fromStdString(form.content_type_header), QStringLiteral("-H"),
                QStringLiteral("Authorization: Bearer sk-bench"), QStringLiteral("-H"),
                QStringLiteral("Expect:"), QStringLiteral("--data-binary"), "@" + body_file, url});
    curl.waitForFinished(-1);
    const double elapsed = milliseconds_since(start);
    if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        std::exit(1);
    }
    return elapsed;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const std::vector<float> audio = utterance();
    dikto::testing::CloudServer server;
    server.script({{200, ANSWER}});
    dikto::engines::OpenAIEngine engine(QStringLiteral("sk-bench"), {}, server.host_url());
    engine.load();

    QTemporaryDir dir;
    const QString body_file = dir.filePath(QStringLiteral("body.bin"));
    const EncodedForm form = openai_form(audio);
    QFile file(body_file);
    if (!file.open(QIODevice::WriteOnly) || file.write(form.body) != form.body.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(body_file));
        return 1;
    }
    file.close();
    const QString url = server.host_url() + QStringLiteral("/v1/audio/transcriptions");

    double best_building = 1e9;
    double best_transcribe = 1e9;
    double best_curl = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        const Clock::time_point building = Clock::now();
        const EncodedForm built = openai_form(audio);
        best_building = std::min(best_building, milliseconds_since(building));
        if (built.body.size() != form.body.size()) {
            std::fprintf(stderr, "the request body changed size\n");
            return 1;
        }

        best_curl = std::min(best_curl, curl_milliseconds(url, form, body_file));

        const Clock::time_point transcribing = Clock::now();
        const QString text = engine.transcribe(audio).text();
        best_transcribe = std::min(best_transcribe, milliseconds_since(transcribing));
        if (text != QStringLiteral("sixty seconds of speech")) {
            std::fprintf(stderr, "unexpected transcript\n");
            return 1;
        }
    }
    std::printf("60 s utterance: %.1f MiB multipart body\n",
                static_cast<double>(form.body.size()) / (1024.0 * 1024.0));
    std::printf("WAV encoding and request building: %.2f ms (best of %d)\n", best_building, ROUNDS);
    std::printf("transcribe against a loopback service: %.2f ms\n", best_transcribe);
    std::printf("curl posting the same body: %.2f ms\n", best_curl);
    std::printf("ratio transcribe / curl: %.2f (goal: at most 1.2)\n", best_transcribe / best_curl);
    return 0;
}
