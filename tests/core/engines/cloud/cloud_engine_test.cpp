// SPDX-License-Identifier: MIT
#include "cloud_server.h"
#include "core/engines/cloud/cloud_engines.h"
#include "core/engines/cloud/cloud_error.h"
#include "core/engines/cloud/gemini_engine.h"
#include "core/engines/cloud/openai_compatible_engine.h"
#include "core/engines/cloud/wav_encoding.h"
#include "core/engines/engine_errors.h"
#include "tests/support/log_capture.h"

#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

#include <thread>

#include <chrono>
#include <vector>

namespace dikto::engines {
namespace {

using namespace std::chrono_literals;
using testing::CloudServer;
using Behaviour = CloudServer::Behaviour;

const QString KEY = QStringLiteral("sk-engine-4711");
const QByteArray TEXT_ANSWER = R"({"text":"hello there"})";
const std::vector<float> SHORT_AUDIO(1600, 0.1F);

// An OpenAI engine on the loopback server whose back-off sleeps are only recorded.
struct EngineOnServer {
    CloudServer server;
    OpenAIEngine engine{KEY, {}, server.host_url()};
    std::vector<std::chrono::milliseconds> sleeps;

    explicit EngineOnServer(std::vector<CloudServer::Reply> replies) {
        server.script(std::move(replies));
        engine.set_sleep_function(
            [this](std::chrono::milliseconds pause) { sleeps.push_back(pause); });
        engine.set_http_limits({1s, 1s});
        engine.load();
    }
};

CloudError transcribe_error(CloudSTTEngine &engine, std::span<const float> audio = SHORT_AUDIO) {
    try {
        engine.transcribe(audio);
    } catch (const CloudError &error) {
        return error;
    }
    ADD_FAILURE() << "no CloudError";
    return CloudError({});
}

TEST(WavEncoding, WritesACanonicalHeaderAndClippedTruncatedSamples) {
    const std::vector<float> audio{0.0F, 0.5F, 1.5F, -1.5F, -0.25F};

    const QByteArray wav = to_wav_bytes(audio);

    QByteArray header = "RIFF";
    const auto u32 = [&](quint32 value) {
        header += QByteArray(4, 0);
        qToLittleEndian(value, header.end() - 4);
    };
    const auto u16 = [&](quint16 value) {
        header += QByteArray(2, 0);
        qToLittleEndian(value, header.end() - 2);
    };
    u32(36 + 10);
    header += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(16000), u32(32000), u16(2), u16(16);
    header += "data";
    u32(10);
    ASSERT_EQ(wav.size(), 44 + 10);
    EXPECT_EQ(wav.left(44), header);
    std::vector<qint16> samples;
    for (qsizetype at = 44; at < wav.size(); at += 2) {
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + at));
    }
    EXPECT_EQ(samples, (std::vector<qint16>{0, 16383, 32767, -32767, -8191}));
}

TEST(CloudEngine, RefusesARecordingOverTheUploadLimitBeforeSendingAnything) {
    EngineOnServer setup({{200, TEXT_ANSWER}});
    std::vector<float> audio(13'107'179, 0.0F);

    const CloudError error = transcribe_error(setup.engine, audio);

    EXPECT_STREQ(error.what(), "recording is 25 MB — over the 25 MB upload limit");
    EXPECT_EQ(error.hint(), "Dictate shorter takes, or use a local model.");
    EXPECT_TRUE(setup.server.received().empty());

    audio.pop_back();
    EXPECT_EQ(setup.engine.transcribe(audio).text(), "hello there");
    ASSERT_EQ(setup.server.received().size(), 1U);
    EXPECT_GT(setup.server.received().front().body.size(), CloudSTTEngine::MAX_UPLOAD_BYTES);
}

TEST(CloudEngine, NeedsLoadBeforeItSendsAnything) {
    CloudServer server;
    OpenAIEngine engine(KEY, {}, server.host_url());

    EXPECT_THROW(engine.transcribe(SHORT_AUDIO), EngineNotLoaded);
    EXPECT_EQ(engine.test_connection(), std::make_pair(false, QStringLiteral("call load() first")));
    engine.load();
    engine.unload();
    engine.unload();
    EXPECT_FALSE(engine.is_loaded());
    EXPECT_THROW(engine.transcribe(SHORT_AUDIO), EngineNotLoaded);
    EXPECT_TRUE(server.received().empty());
}

TEST(CloudEngine, AnEmptyTranscriptIsOneEmptySegmentWithoutPreviewButWithUsage) {
    EngineOnServer setup({{200, R"({"text":"   ","usage":{"input_tokens":5}})"}});
    bool previewed = false;

    const TranscribeResult result = setup.engine.transcribe(
        SHORT_AUDIO, QStringLiteral("auto"), [&](const Segment &) { previewed = true; });

    EXPECT_EQ(result, (TranscribeResult{{Segment{"", 0, 100}}, std::nullopt}));
    EXPECT_FALSE(previewed);
    EXPECT_EQ(setup.engine.last_usage(),
              (CloudUsage{"openai", "gpt-4o-mini-transcribe", 100, 5, 0, std::nullopt}));
    EXPECT_FALSE(setup.server.received().front().body.contains("name=\"language\""));
}

struct RetryCase {
    const char *name;
    std::vector<CloudServer::Reply> replies;
    QString message;  // empty: the transcript comes back
    QString hint;
    std::size_t requests;
    std::vector<std::chrono::milliseconds> sleeps;
};

void PrintTo(const RetryCase &retry_case, std::ostream *out) {
    *out << retry_case.name;
}

class CloudRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(CloudRetries, RetriesOnlyWhatMaySucceedLater) {
    const RetryCase &expected = GetParam();
    EngineOnServer setup(expected.replies);

    if (expected.message.isEmpty()) {
        EXPECT_EQ(setup.engine.transcribe(SHORT_AUDIO).text(), "hello there");
    } else {
        const CloudError error = transcribe_error(setup.engine);
        EXPECT_EQ(error.message(), expected.message);
        EXPECT_EQ(error.hint(), expected.hint);
        EXPECT_FALSE(setup.engine.last_usage().has_value());
    }
    EXPECT_EQ(setup.server.received().size(), expected.requests);
    EXPECT_EQ(setup.sleeps, expected.sleeps);
}

const QString NETWORK_HINT =
    QStringLiteral("Check your network connection and the provider status page.");
const QString KEY_HINT = QStringLiteral("Check the API key under Cloud providers.");
const QByteArray LONG_BODY = QByteArray(150, 'a') + QByteArray(100, 'b');

INSTANTIATE_TEST_SUITE_P(
    Statuses, CloudRetries,
    ::testing::Values(
        RetryCase{"RateLimitThenServerError",
                  {{429}, {500}, {200, TEXT_ANSWER}},
                  {},
                  {},
                  3,
                  {500ms, 1000ms}},
        RetryCase{"ResetThenUnavailable",
                  {{200, {}, {}, Behaviour::Reset}, {503}, {200, TEXT_ANSWER}},
                  {},
                  {},
                  3,
                  {500ms, 1000ms}},
        RetryCase{"ThreeRateLimits",
                  {{429}},
                  "OpenAI: request kept failing (HTTP 429)",
                  NETWORK_HINT,
                  3,
                  {500ms, 1000ms}},
        RetryCase{"Unauthorized",
                  {{401, "bad key"}},
                  "OpenAI: authentication failed (HTTP 401)",
                  KEY_HINT,
                  1,
                  {}},
        RetryCase{
            "Forbidden", {{403}}, "OpenAI: authentication failed (HTTP 403)", KEY_HINT, 1, {}},
        RetryCase{"TooLarge",
                  {{413, LONG_BODY}},
                  "OpenAI: HTTP 413: " + QString::fromLatin1(LONG_BODY.left(200)),
                  {},
                  1,
                  {}}));

struct HostileCase {
    const char *name;
    CloudServer::Reply reply;
    // The start of the error's text; empty when the call succeeds with an empty transcript.
    QString error_start;
    std::size_t requests;
};

void PrintTo(const HostileCase &hostile, std::ostream *out) {
    *out << hostile.name;
}

class CloudHostileAnswer : public ::testing::TestWithParam<HostileCase> {};

TEST_P(CloudHostileAnswer, EndsInAClearErrorOrAnEmptyTranscript) {
    const HostileCase &hostile = GetParam();
    EngineOnServer setup({hostile.reply});

    if (hostile.error_start.isEmpty()) {
        EXPECT_EQ(setup.engine.transcribe(SHORT_AUDIO).text(), "");
    } else {
        const CloudError error = transcribe_error(setup.engine);
        EXPECT_TRUE(error.message().startsWith(hostile.error_start)) << error.what();
    }
    EXPECT_EQ(setup.server.received().size(), hostile.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloudHostileAnswer,
    ::testing::Values(
        HostileCase{"NotJson", {200, "<html>busy</html>"}, "OpenAI: the answer is not JSON (", 1},
        HostileCase{"ArrayInsteadOfObject", {200, "[1, 2, 3]"}, {}, 1},
        HostileCase{"TextOfAnotherType", {200, R"({"text":{"nested":true},"usage":[]})"}, {}, 1},
        HostileCase{"NestedTooDeep",
                    {200, QByteArray(100'000, '[') + QByteArray(100'000, ']')},
                    "OpenAI: the answer is not JSON (nested deeper than 64 levels)",
                    1},
        HostileCase{"RedirectToAnotherHost",
                    {302, {}, {"Location: http://127.0.0.2:9/v1/audio/transcriptions"}},
                    "OpenAI: the service redirected the request (HTTP 302)",
                    1},
        HostileCase{"EndlessBody",
                    {200, {}, {}, Behaviour::Endless},
                    "OpenAI: the server's answer is longer than 4 MiB",
                    1},
        HostileCase{"BodyShortOfItsLength",
                    {200, TEXT_ANSWER, {}, Behaviour::ShortOfSize},
                    "OpenAI: request kept failing (",
                    3},
        HostileCase{"SilentServer",
                    {200, {}, {}, Behaviour::Stall},
                    "OpenAI: request kept failing (timed out: no data from the server for 1 "
                    "seconds)",
                    3}));

// A cancelled dictation ends the upload or the wait for the answer at once, with no retry, and
// the engine serves the next dictation as before.
TEST(CloudEngine, AnInterruptEndsTheRequestUnderWayWithoutRetrying) {
    CloudServer server;
    server.script({{200, {}, {}, Behaviour::Stall}, {200, TEXT_ANSWER}});
    auto engine = make_cloud_engine(QStringLiteral("openai"), KEY, {}, server.host_url());
    engine->load();
    std::thread canceller([&] {
        while (server.received().empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        engine->interrupt();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(engine->transcribe(SHORT_AUDIO), std::runtime_error);
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
        << "not the client's 30-second silence limit";
    EXPECT_EQ(server.received().size(), 1U) << "no retry after a cancel";
    EXPECT_FALSE(engine->transcribe(SHORT_AUDIO).text().isEmpty());
}

TEST(CloudEngine, ConnectionTestReportsFailuresWithoutRetrying) {
    CloudServer server;
    server.script({{401}, {429}});
    auto engine = make_cloud_engine(QStringLiteral("deepgram"), KEY, {}, server.host_url());
    engine->load();

    EXPECT_EQ(engine->test_connection(),
              std::make_pair(false, QStringLiteral("Deepgram: authentication failed (HTTP 401)")));
    EXPECT_EQ(engine->test_connection(), std::make_pair(false, QStringLiteral("HTTP 429")));
    EXPECT_EQ(server.received().size(), 2U);
}

TEST(CloudEngine, GeminiNeverShowsItsKeyInAMessageOrTheLog) {
    const QString key = QStringLiteral("AIza-secret+key/4711");
    const QString encoded_key = QString::fromUtf8(QUrl::toPercentEncoding(key));
    testing::LogCapture log("dikto");
    CloudServer server;
    // A service that quotes the request address back, the way some error pages do.
    const QByteArray echo = "invalid request to /v1beta/models?key=" + encoded_key.toUtf8() +
                            " with key " + key.toUtf8();
    server.script({{500, echo},
                   {200, {}, {}, Behaviour::Reset},
                   {503, echo},
                   {400, echo},
                   {403, echo},
                   {404, echo}});
    std::vector<QString> texts;
    for (const QString &host : {server.host_url(), CloudServer::refusing_host_url()}) {
        GeminiEngine engine(key, {}, host);
        engine.set_sleep_function([](std::chrono::milliseconds) {});
        engine.load();
        for (int call = 0; call < 2; ++call) {
            try {
                engine.transcribe(SHORT_AUDIO, QStringLiteral("sv"));
                ADD_FAILURE() << "no error";
            } catch (const CloudError &error) {
                texts.push_back(error.message() + error.hint());
            }
        }
        texts.push_back(engine.test_connection().second);
        texts.push_back(engine.test_connection().second);
    }

    for (const std::string &message : log.messages()) {
        texts.push_back(QString::fromStdString(message));
    }
    EXPECT_GE(texts.size(), 8U);
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(key)) << text.toStdString();
        EXPECT_FALSE(text.contains(encoded_key)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("secret"))) << text.toStdString();
    }
    EXPECT_EQ(server.received().size(), 6U);
}

TEST(CloudEngines, ListsTheProvidersInOrderAndBuildsEachByItsId) {
    std::vector<std::tuple<QString, QString, QString>> listed;
    for (const CloudEngineEntry &entry : CLOUD_ENGINES) {
        auto engine = make_cloud_engine(QString::fromUtf8(entry.info.id), KEY);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->provider(), engine->id());
        EXPECT_EQ(engine->model(), engine->default_model());
        EXPECT_FALSE(engine->is_loaded());
        listed.emplace_back(engine->id(), engine->name(), engine->model());
    }

    EXPECT_EQ(listed, (std::vector<std::tuple<QString, QString, QString>>{
                          {"groq", "Groq", "whisper-large-v3-turbo"},
                          {"openai", "OpenAI", "gpt-4o-mini-transcribe"},
                          {"openrouter", "OpenRouter", "openai/gpt-4o-mini-transcribe"},
                          {"deepgram", "Deepgram", "nova-3"},
                          {"elevenlabs", "ElevenLabs", "scribe_v2"},
                          {"mistral", "Mistral", "voxtral-mini-transcribe-2"},
                          {"xai", "xAI", "grok-stt"},
                          {"gemini", "Gemini", "gemini-2.5-flash-lite"}}));
    EXPECT_EQ(make_cloud_engine(QStringLiteral("ollama"), KEY), nullptr);
    EXPECT_EQ(
        make_cloud_engine(QStringLiteral("openai"), KEY, QStringLiteral("whisper-1"))->model(),
        "whisper-1");
}

}  // namespace
}  // namespace dikto::engines
