// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/http_download.h"
#include "core/proofread/proofread_types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace dikto::proofread {

// What a provider class is, before any instance exists.
struct ProofreadProviderInfo {
    std::string_view id;  // also the keyring entry of its API key
    std::string_view name;
    std::string_view default_model;
    bool requires_key = true;
    // Where the user creates an API key; empty for a service without keys.
    std::string_view key_page_url;
};

// A language model service that corrects a text. One instance serves one request and is used by
// one thread at a time; its HTTP client is created on first use.
class ProofreadProvider {
public:
    // The limits every provider's client starts with: a silent server is given up after `read`.
    static constexpr models::HttpLimits HTTP_LIMITS{std::chrono::seconds(10),
                                                    std::chrono::seconds(120)};

    ProofreadProvider(const ProofreadProviderInfo &info, QString api_key, const QString &model);
    virtual ~ProofreadProvider();
    ProofreadProvider(const ProofreadProvider &) = delete;
    ProofreadProvider &operator=(const ProofreadProvider &) = delete;

    QString id() const;
    QString name() const;
    bool requires_key() const { return info_.requires_key; }
    // The text with this provider's key hidden in every form a service may echo it.
    QString without_key(const QString &text) const;
    const QString &model() const { return model_; }

    // Blocking. Blank text returns an empty result without any traffic. A non-blank
    // `system_override` replaces the level's built-in prompt (and the level is not looked at).
    // Throws ProofreadError, std::invalid_argument for a level outside LEVELS, or the
    // client's std::runtime_error for a transport failure.
    ProofreadResult proofread(const QString &text, const QString &level,
                              const QString &prompt_language = QStringLiteral("en"),
                              const ChunkCallback &on_chunk = {},
                              const QString &system_override = {});

    // Never throws: every failure becomes (false, its text).
    std::pair<bool, QString> test_connection();

    // Drops the HTTP client; a later request creates a new one.
    void close();

    // Tests shorten the limits to see a stall end.
    void set_http_limits(models::HttpLimits limits) { limits_ = limits; }

    // The output token limit the OpenAI-compatible services are sent: a third of the text's
    // code points (at least 64) plus 256, at most 8192.
    static int max_output_tokens(const QString &text);
    // An answer that stopped at its output limit is not the whole text: proofreading fails and
    // the original is used.
    [[noreturn]] void fail_cut_short() const;

protected:
    virtual ProofreadResult request(const QString &system, const QString &text,
                                    const ChunkCallback &on_chunk) = 0;
    virtual std::pair<bool, QString> check_connection() = 0;

    // Throws the ProofreadError for an HTTP status of 400 or more; `body` is the response body
    // (only its first 200 characters are used).
    void raise_for_status(long status, const QByteArray &body) const;

    // Sends a request and, with a status below 400, hands each line of the body (without its
    // line break) to `on_line` as it arrives, until the body ends or `on_line` returns false.
    // With a status of 400 or more the body is read to its end and the status check throws.
    using LineHandler = std::function<bool(const QByteArray &line)>;
    void stream_lines(const models::HttpRequest &request, const LineHandler &on_line);
    // A request whose whole (bounded) body is returned after the status check.
    QByteArray fetch(const models::HttpRequest &request);

    const QString &api_key() const { return api_key_; }

private:
    models::HttpDownload &http();

    ProofreadProviderInfo info_;
    QString api_key_;
    QString model_;
    models::HttpLimits limits_ = HTTP_LIMITS;
    std::unique_ptr<models::HttpDownload> http_;
};

}  // namespace dikto::proofread
