// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_provider_info.h"
#include "core/engines/cloud/cloud_usage.h"
#include "core/engines/stt_engine.h"
#include "core/models/http_download.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace dikto::engines {

// A speech-to-text service reached over HTTPS. The engine encodes the utterance as WAV, refuses
// uploads over the size limit, retries rate limits, server errors and transport failures with
// back-off, turns HTTP failures into CloudError with a hint, and records the usage of each
// successful request. An adapter supplies only the provider request and a cheap authenticated
// test call. The API key travels only in the header or query parameter its provider requires and
// is never part of a message or a log line. One thread at a time uses an instance (the
// transcription worker, or a connection test's own thread); the back-off sleeps block only it.
class CloudSTTEngine : public STTEngine {
public:
    static constexpr std::int64_t MAX_UPLOAD_BYTES = 26'214'400;
    // Retries after the first attempt.
    static constexpr int MAX_RETRIES = 2;
    static constexpr double BACKOFF_BASE_S = 0.5;
    static constexpr models::HttpLimits HTTP_LIMITS{std::chrono::seconds(10),
                                                    std::chrono::seconds(60)};
    // An answer longer than this is not a transcript.
    static constexpr qsizetype MAX_RESPONSE_BYTES = 4 * 1024 * 1024;

    using SleepFunction = std::function<void(std::chrono::milliseconds)>;

    // No network activity; an empty model selects the provider's default, an empty host URL its
    // public API host.
    CloudSTTEngine(const CloudProviderInfo &info, QString api_key, const QString &model,
                   const QString &host_url);
    ~CloudSTTEngine() override;
    CloudSTTEngine(const CloudSTTEngine &) = delete;
    CloudSTTEngine &operator=(const CloudSTTEngine &) = delete;

    QString id() const override;
    QString name() const override;
    QString provider() const { return id(); }
    QString default_model() const;
    const QString &model() const { return model_; }
    std::int64_t max_upload_bytes() const { return MAX_UPLOAD_BYTES; }

    bool is_loaded() const override { return http_ != nullptr; }
    // Creates the HTTP client; nothing when one exists. Throws EngineUnavailable when libcurl
    // cannot be opened.
    void load() override;
    void unload() override;
    // Ends the request under way (an upload, or the wait for the answer) and any retry.
    void interrupt() override { interrupted_ = true; }
    // Throws EngineNotLoaded, or CloudError with a hint.
    TranscribeResult transcribe(std::span<const float> audio,
                                const std::optional<QString> &language = std::nullopt,
                                const SegmentCallback &on_segment = {}) override;

    // One cheap authenticated request: (true, "{name}: OK"), or (false, the failure's text).
    // Never throws and never retries.
    std::pair<bool, QString> test_connection();

    // Usage of the most recent successful transcribe.
    const std::optional<CloudUsage> &last_usage() const { return last_usage_; }

    // Tests replace the back-off sleep and shorten the client's limits; both take effect at the
    // next request and load respectively.
    void set_sleep_function(SleepFunction sleep) { sleep_ = std::move(sleep); }
    void set_http_limits(models::HttpLimits limits) { limits_ = limits; }

protected:
    // Uploads one WAV recording; `language` is absent when the service should detect it.
    virtual RequestOutcome request(const QByteArray &wav,
                                   const std::optional<QString> &language) = 0;
    // Sends the provider's cheap authenticated request; throws on any failure.
    virtual void check_connection() = 0;

    // Sends a request and returns its body after the status check. Throws EngineNotLoaded when
    // not loaded, CloudError for a refused request or an oversized answer, RetryableFailure for
    // a rate limit or a server error, and the client's std::runtime_error for a transport failure.
    QByteArray send(const models::HttpRequest &request);
    // The same, with the body read as JSON; a body that is not JSON is a CloudError.
    nlohmann::json send_for_json(const models::HttpRequest &request);

    // The address of a path below the provider's API base path.
    QString endpoint(const QString &path) const;
    // The request header "{name}: {prefix}{key}". Throws CloudError for a key that holds a line
    // break or another control character, which would end the header early.
    std::string key_header(const char *name, const QString &prefix = {}) const;
    const QString &api_key() const { return api_key_; }

private:
    RequestOutcome request_with_retries(const QByteArray &wav,
                                        const std::optional<QString> &language);
    void check_status(long status, const QByteArray &body) const;
    // The text with every trace of the API key replaced, for a message or a log line.
    QString without_key(const QString &text) const;

    const CloudProviderInfo &info_;
    QString api_key_;
    QString model_;
    QString host_url_;
    models::HttpLimits limits_ = HTTP_LIMITS;
    SleepFunction sleep_;
    std::unique_ptr<models::HttpDownload> http_;
    std::optional<CloudUsage> last_usage_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace dikto::engines
