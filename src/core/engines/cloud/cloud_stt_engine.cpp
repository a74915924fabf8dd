// SPDX-License-Identifier: MIT
#include "core/engines/cloud/cloud_stt_engine.h"

#include "core/engines/cloud/cloud_error.h"
#include "core/engines/cloud/wav_encoding.h"
#include "core/engines/engine_errors.h"
#include "core/log/log.h"
#include "core/models/bounded_json.h"
#include "core/net/bounded_fetch.h"
#include "core/net/secret_masking.h"

#include <QCoreApplication>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <thread>

namespace dikto::engines {

namespace {

constexpr std::int64_t BYTES_PER_MB = 1'048'576;
constexpr std::int64_t SAMPLES_PER_MS = audio::TARGET_RATE / 1000;

// The connection could not be made or broke off; worth another attempt.
class TransportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

log::Logger &cloud_log() {
    return log::logger("dikto.cloud");
}

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::chrono::milliseconds backoff_before_retry(int retry) {
    const double seconds = CloudSTTEngine::BACKOFF_BASE_S * std::pow(2.0, retry - 1);
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

}  // namespace

CloudSTTEngine::CloudSTTEngine(const CloudProviderInfo &info, QString api_key, const QString &model,
                               const QString &host_url)
    : info_(info),
      api_key_(std::move(api_key)),
      model_(model.isEmpty() ? to_qstring(info.default_model) : model),
      host_url_(host_url.isEmpty() ? to_qstring(info.default_host_url) : host_url),
      sleep_([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }) {
    while (host_url_.endsWith(QLatin1Char('/'))) {
        host_url_.chop(1);
    }
}

CloudSTTEngine::~CloudSTTEngine() = default;

QString CloudSTTEngine::id() const {
    return to_qstring(info_.id);
}

QString CloudSTTEngine::name() const {
    return to_qstring(info_.name);
}

QString CloudSTTEngine::default_model() const {
    return to_qstring(info_.default_model);
}

void CloudSTTEngine::load() {
    if (http_) {
        return;
    }
    try {
        http_ = std::make_unique<models::HttpDownload>(limits_);
    } catch (const std::runtime_error &error) {
        throw EngineUnavailable(
            QString::fromUtf8(error.what()),
            QCoreApplication::translate("CloudSTTEngine",
                                        "Install libcurl (the curl library package)."));
    }
}

void CloudSTTEngine::unload() {
    http_.reset();
}

TranscribeResult CloudSTTEngine::transcribe(std::span<const float> audio,
                                            const std::optional<QString> &language,
                                            const SegmentCallback &on_segment) {
    if (!http_) {
        throw EngineNotLoaded();
    }
    const auto wav_bytes =
        WAV_HEADER_BYTES + static_cast<std::int64_t>(audio.size()) * static_cast<std::int64_t>(2);
    if (wav_bytes > MAX_UPLOAD_BYTES) {
        throw CloudError(QCoreApplication::translate(
                             "CloudSTTEngine", "recording is %1 MB — over the %2 MB upload limit")
                             .arg(wav_bytes / BYTES_PER_MB)
                             .arg(MAX_UPLOAD_BYTES / BYTES_PER_MB),
                         QCoreApplication::translate(
                             "CloudSTTEngine", "Dictate shorter takes, or use a local model."));
    }
    interrupted_ = false;
    const QByteArray wav = to_wav_bytes(audio);
    std::optional<QString> code;
    if (language && !language->isEmpty() && *language != QLatin1String("auto")) {
        code = *language;
    }
    const RequestOutcome outcome = request_with_retries(wav, code);
    const auto audio_ms = static_cast<std::int64_t>(audio.size()) / SAMPLES_PER_MS;
    const Segment segment{outcome.text.trimmed(), 0, audio_ms};
    if (on_segment && !segment.text.isEmpty()) {
        on_segment(segment);
    }
    last_usage_ = CloudUsage{provider(),         model_,           audio_ms, outcome.tokens_in,
                             outcome.tokens_out, outcome.cost_uusd};
    return TranscribeResult{{segment}, code};
}

std::pair<bool, QString> CloudSTTEngine::test_connection() {
    try {
        check_connection();
        return {true, QStringLiteral("%1: OK").arg(name())};
    } catch (const std::exception &error) {
        return {false, without_key(QString::fromUtf8(error.what()))};
    } catch (...) {
        return {false, QCoreApplication::translate("CloudSTTEngine", "unknown error")};
    }
}

RequestOutcome CloudSTTEngine::request_with_retries(const QByteArray &wav,
                                                    const std::optional<QString> &language) {
    QString last_failure;
    for (int attempt = 0; attempt <= MAX_RETRIES; ++attempt) {
        if (attempt > 0) {
            sleep_(backoff_before_retry(attempt));
        }
        try {
            return request(wav, language);
        } catch (const RetryableFailure &failure) {
            last_failure = QString::fromUtf8(failure.what());
        } catch (const TransportFailure &failure) {
            last_failure = QString::fromUtf8(failure.what());
        }
        if (interrupted_) {
            throw std::runtime_error(QStringLiteral("%1 was stopped").arg(name()).toStdString());
        }
        cloud_log().warning(QStringLiteral("cloud_request_failed provider=%1 attempt=%2 reason=%3")
                                .arg(provider())
                                .arg(attempt + 1)
                                .arg(last_failure));
    }
    throw CloudError(
        QCoreApplication::translate("CloudSTTEngine", "%1: request kept failing (%2)")
            .arg(name(), last_failure),
        QCoreApplication::translate("CloudSTTEngine",
                                    "Check your network connection and the provider status page."));
}

QByteArray CloudSTTEngine::send(const models::HttpRequest &request) {
    if (!http_) {
        throw EngineNotLoaded();
    }
    net::FetchedResponse response;
    try {
        response = net::fetch_bounded(*http_, request, MAX_RESPONSE_BYTES, &interrupted_);
    } catch (const net::ResponseTooLarge &error) {
        throw CloudError(QStringLiteral("%1: %2").arg(name(), QString::fromUtf8(error.what())));
    } catch (const std::runtime_error &error) {
        throw TransportFailure(without_key(QString::fromUtf8(error.what())).toStdString());
    }
    check_status(response.status, response.body);
    return response.body;
}

nlohmann::json CloudSTTEngine::send_for_json(const models::HttpRequest &request) {
    const QByteArray body = send(request);
    auto parsed = models::json::parse_bounded<nlohmann::json>(
        std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    if (!parsed.error.empty()) {
        throw CloudError(
            QCoreApplication::translate("CloudSTTEngine", "%1: the answer is not JSON (%2)")
                .arg(name(), QString::fromStdString(parsed.error)));
    }
    return std::move(parsed.value);
}

void CloudSTTEngine::check_status(long status, const QByteArray &body) const {
    if (status >= 300 && status < 400) {
        // Redirects are not followed, so that the key never reaches another host.
        throw CloudError(
            QCoreApplication::translate("CloudSTTEngine",
                                        "%1: the service redirected the request (HTTP %2), "
                                        "and redirects are not followed")
                .arg(name())
                .arg(status));
    }
    if (status < 400) {
        return;
    }
    if (status == 401 || status == 403) {
        throw CloudError(
            QCoreApplication::translate("CloudSTTEngine", "%1: authentication failed (HTTP %2)")
                .arg(name())
                .arg(status),
            QCoreApplication::translate("CloudSTTEngine",
                                        "Check the API key under Cloud providers."));
    }
    if (status == 429 || status >= 500) {
        throw RetryableFailure(status);
    }
    throw CloudError(QStringLiteral("%1: HTTP %2: %3")
                         .arg(name())
                         .arg(status)
                         .arg(net::error_body_text(body, api_key_)));
}

QString CloudSTTEngine::endpoint(const QString &path) const {
    return host_url_ + to_qstring(info_.api_base_path) + path;
}

std::string CloudSTTEngine::key_header(const char *name, const QString &prefix) const {
    const bool has_control = std::any_of(api_key_.begin(), api_key_.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
    if (has_control) {
        throw CloudError(QCoreApplication::translate(
                             "CloudSTTEngine",
                             "%1: the API key contains a line break or another control character")
                             .arg(this->name()),
                         QCoreApplication::translate("CloudSTTEngine",
                                                     "Enter the key again under Cloud providers."));
    }
    return std::string(name) + ": " + (prefix + api_key_).toStdString();
}

QString CloudSTTEngine::without_key(const QString &text) const {
    return net::without_secret(text, api_key_);
}

}  // namespace dikto::engines
