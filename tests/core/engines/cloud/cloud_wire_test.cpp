// SPDX-License-Identifier: MIT
#include "cloud_server.h"
#include "core/engines/cloud/cloud_engines.h"
#include "core/engines/cloud/wav_encoding.h"

#include <QList>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace dikto::engines {
namespace {

using testing::CloudServer;

const QString KEY = QStringLiteral("sk-wire-4711");
const std::string PROMPT =
    "Transcribe this audio recording verbatim. Output only the transcribed text, in the language "
    "spoken, with no commentary.";

std::vector<float> half_second_tone() {
    std::vector<float> audio(8000);
    for (std::size_t i = 0; i < audio.size(); ++i) {
        audio[i] = 0.5F * std::sin(static_cast<float>(i) * 0.05F);
    }
    return audio;
}

struct FormPart {
    std::string disposition;
    std::string content_type;
    QByteArray data;

    bool operator==(const FormPart &) const = default;
};

// The parts of a multipart/form-data body, in order.
std::vector<FormPart> form_parts(const CloudServer::Received &request) {
    const std::string type = request.header("content-type");
    const std::string marker = "multipart/form-data; boundary=";
    EXPECT_TRUE(type.starts_with(marker)) << type;
    const QByteArray delimiter = "--" + QByteArray::fromStdString(type.substr(marker.size()));
    std::vector<FormPart> parts;
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype at = request.body.indexOf(delimiter); at >= 0;
         at = request.body.indexOf(delimiter, from)) {
        pieces.append(request.body.mid(from, at - from));
        from = at + delimiter.size();
    }
    EXPECT_EQ(request.body.mid(from), "--\r\n");
    for (const QByteArray &piece : pieces.mid(1)) {
        const qsizetype head_end = piece.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : piece.mid(2, head_end - 2).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.startsWith("Content-Disposition: ")) {
                part.disposition = header.mid(21).toStdString();
            } else if (header.startsWith("Content-Type: ")) {
                part.content_type = header.mid(14).toStdString();
            }
        }
        part.data = piece.mid(head_end + 4).chopped(2);
        parts.push_back(part);
    }
    return parts;
}

FormPart text_field(const std::string &name, const QByteArray &value) {
    return {"form-data; name=\"" + name + "\"", "", value};
}

enum class Wire { Multipart, RawWav, GeminiJson };

struct WireCase {
    const char *provider;
    std::optional<QString> language;
    std::string path;
    std::map<std::string, std::string> query;
    // The header that carries the key, and its value; none for Gemini.
    std::string key_header;
    std::string key_value;
    Wire wire;
    std::vector<FormPart> fields;  // the text fields of a multipart body, in order
    QByteArray answer;
    RequestOutcome expected;
};

void PrintTo(const WireCase &wire_case, std::ostream *out) {
    *out << wire_case.provider << " " << wire_case.language.value_or("-").toStdString();
}

class CloudWireShape : public ::testing::TestWithParam<WireCase> {};

TEST_P(CloudWireShape, SendsTheServicesRequestAndReadsItsAnswer) {
    const WireCase &expected = GetParam();
    CloudServer server;
    server.script({{200, expected.answer}});
    auto engine =
        make_cloud_engine(QString::fromLatin1(expected.provider), KEY, {}, server.host_url());
    ASSERT_NE(engine, nullptr);
    engine->load();
    const std::vector<float> audio = half_second_tone();
    std::vector<Segment> previews;

    const TranscribeResult result = engine->transcribe(
        audio, expected.language, [&](const Segment &segment) { previews.push_back(segment); });

    const QByteArray wav = to_wav_bytes(audio);
    ASSERT_EQ(server.received().size(), 1U);
    const CloudServer::Received request = server.received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, expected.path);
    EXPECT_EQ(request.query, expected.query);
    if (expected.key_header.empty()) {
        EXPECT_FALSE(request.has_header("authorization"));
    } else {
        EXPECT_EQ(request.headers.count(expected.key_header), 1U);
        EXPECT_EQ(request.header(expected.key_header), expected.key_value);
    }
    switch (expected.wire) {
        case Wire::Multipart: {
            std::vector<FormPart> parts = expected.fields;
            parts.push_back({R"(form-data; name="file"; filename="audio.wav")", "audio/wav", wav});
            EXPECT_EQ(form_parts(request), parts);
            break;
        }
        case Wire::RawWav:
            EXPECT_EQ(request.header("content-type"), "audio/wav");
            EXPECT_EQ(request.body, wav);
            break;
        case Wire::GeminiJson: {
            EXPECT_EQ(request.header("content-type"), "application/json");
            const nlohmann::json body = nlohmann::json::parse(request.body.toStdString());
            const std::string prompt =
                expected.language
                    ? PROMPT + " The language is '" + expected.language->toStdString() + "'."
                    : PROMPT;
            const nlohmann::json inline_data = {{"mime_type", "audio/wav"},
                                                {"data", wav.toBase64().toStdString()}};
            EXPECT_EQ(body,
                      nlohmann::json(
                          {{"contents",
                            {{{"parts", {{{"text", prompt}}, {{"inline_data", inline_data}}}}}}}}));
            break;
        }
    }
    const Segment segment{expected.expected.text, 0, 500};
    EXPECT_EQ(result, (TranscribeResult{{segment}, expected.language}));
    EXPECT_EQ(previews,
              segment.text.isEmpty() ? std::vector<Segment>{} : std::vector<Segment>{segment});
    EXPECT_EQ(
        engine->last_usage(),
        (CloudUsage{engine->provider(), engine->default_model(), 500, expected.expected.tokens_in,
                    expected.expected.tokens_out, expected.expected.cost_uusd}));
}

const std::string KEY_TEXT = KEY.toStdString();
const std::string BEARER = "Bearer " + KEY_TEXT;

INSTANTIATE_TEST_SUITE_P(
    Providers, CloudWireShape,
    ::testing::Values(
        WireCase{"groq",
                 QStringLiteral("sv"),
                 "/openai/v1/audio/transcriptions",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {text_field("model", "whisper-large-v3-turbo"),
                  text_field("response_format", "json"), text_field("language", "sv")},
                 R"({"text":"  hej du  "})",
                 {"hej du"}},
        WireCase{
            "openai",
            std::nullopt,
            "/v1/audio/transcriptions",
            {},
            "authorization",
            BEARER,
            Wire::Multipart,
            {text_field("model", "gpt-4o-mini-transcribe"), text_field("response_format", "json")},
            R"({"text":"hello","usage":{"input_tokens":0,"prompt_tokens":57,
                     "output_tokens":4,"completion_tokens":9}})",
            {"hello", 57, 4}},
        WireCase{"openrouter",
                 QStringLiteral("en"),
                 "/api/v1/audio/transcriptions",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {text_field("model", "openai/gpt-4o-mini-transcribe"),
                  text_field("response_format", "json"), text_field("language", "en")},
                 R"({"text":"hi","usage":{"prompt_tokens":12,"completion_tokens":2,
                     "cost":0.000123}})",
                 {"hi", 12, 2, 123}},
        WireCase{"mistral",
                 std::nullopt,
                 "/v1/audio/transcriptions",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {text_field("model", "voxtral-mini-transcribe-2"),
                  text_field("response_format", "json")},
                 R"({"text":"bonjour","usage":null})",
                 {"bonjour"}},
        WireCase{"mistral",
                 QStringLiteral("fr"),
                 "/v1/audio/transcriptions",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {text_field("model", "voxtral-mini-transcribe-2"),
                  text_field("response_format", "json"), text_field("language", "fr")},
                 R"({"text":"salut","usage":{"cost":"0.000045"}})",
                 {"salut", 0, 0, 45}},
        WireCase{"deepgram",
                 QStringLiteral("sv"),
                 "/v1/listen",
                 {{"model", "nova-3"}, {"smart_format", "true"}, {"language", "sv"}},
                 "authorization",
                 "Token " + KEY_TEXT,
                 Wire::RawWav,
                 {},
                 R"({"results":{"channels":[{"alternatives":[{"transcript":"tack"}]}]}})",
                 {"tack"}},
        WireCase{"deepgram",
                 std::nullopt,
                 "/v1/listen",
                 {{"model", "nova-3"}, {"smart_format", "true"}, {"detect_language", "true"}},
                 "authorization",
                 "Token " + KEY_TEXT,
                 Wire::RawWav,
                 {},
                 R"({"results":{"channels":[]}})",
                 {""}},
        WireCase{"elevenlabs",
                 QStringLiteral("sv"),
                 "/v1/speech-to-text",
                 {},
                 "xi-api-key",
                 KEY_TEXT,
                 Wire::Multipart,
                 {text_field("model_id", "scribe_v2"), text_field("language_code", "sv")},
                 R"({"text":"god morgon","language_code":"swe"})",
                 {"god morgon"}},
        WireCase{"xai",
                 QStringLiteral("sv"),
                 "/v1/stt",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {text_field("language", "sv")},
                 R"({"text":"","transcript":"ord"})",
                 {"ord"}},
        WireCase{"xai",
                 std::nullopt,
                 "/v1/stt",
                 {},
                 "authorization",
                 BEARER,
                 Wire::Multipart,
                 {},
                 R"({"text":"word"})",
                 {"word"}},
        WireCase{"gemini",
                 QStringLiteral("sv"),
                 "/v1beta/models/gemini-2.5-flash-lite:generateContent",
                 {{"key", KEY_TEXT}},
                 "",
                 "",
                 Wire::GeminiJson,
                 {},
                 R"({"candidates":[{"content":{"parts":[{"text":"ett"},{"text":"två "}]}}],
                     "usageMetadata":{"promptTokenCount":310,"candidatesTokenCount":null}})",
                 {"ett två", 310, 0}},
        WireCase{"gemini",
                 std::nullopt,
                 "/v1beta/models/gemini-2.5-flash-lite:generateContent",
                 {{"key", KEY_TEXT}},
                 "",
                 "",
                 Wire::GeminiJson,
                 {},
                 R"({"candidates":[{"content":{"parts":[{"text":"one"},{},{"text":"two"}]}}],
                     "usageMetadata":{"promptTokenCount":12,"candidatesTokenCount":3}})",
                 {"one  two", 12, 3}}));

struct ConnectionCase {
    const char *provider;
    std::string path;
    std::map<std::string, std::string> query;
    std::string key_header;
    std::string key_value;
};

class CloudConnectionTest : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(CloudConnectionTest, SendsOneCheapAuthenticatedRequest) {
    const ConnectionCase &expected = GetParam();
    CloudServer server;
    server.script({{200, R"({"data":[]})"}});
    auto engine =
        make_cloud_engine(QString::fromLatin1(expected.provider), KEY, {}, server.host_url());
    engine->load();

    const auto [ok, message] = engine->test_connection();

    EXPECT_TRUE(ok);
    EXPECT_EQ(message, engine->name() + QStringLiteral(": OK"));
    ASSERT_EQ(server.received().size(), 1U);
    const CloudServer::Received request = server.received().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, expected.path);
    EXPECT_EQ(request.query, expected.query);
    if (!expected.key_header.empty()) {
        EXPECT_EQ(request.header(expected.key_header), expected.key_value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Providers, CloudConnectionTest,
    ::testing::Values(ConnectionCase{"groq", "/openai/v1/models", {}, "authorization", BEARER},
                      ConnectionCase{"openai", "/v1/models", {}, "authorization", BEARER},
                      ConnectionCase{"openrouter", "/api/v1/models", {}, "authorization", BEARER},
                      ConnectionCase{
                          "deepgram", "/v1/projects", {}, "authorization", "Token " + KEY_TEXT},
                      ConnectionCase{"elevenlabs", "/v1/user", {}, "xi-api-key", KEY_TEXT},
                      ConnectionCase{"mistral", "/v1/models", {}, "authorization", BEARER},
                      ConnectionCase{"xai", "/v1/models", {}, "authorization", BEARER},
                      ConnectionCase{"gemini", "/v1beta/models", {{"key", KEY_TEXT}}, "", ""}));

}  // namespace
}  // namespace dikto::engines
