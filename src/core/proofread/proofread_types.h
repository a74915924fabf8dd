// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace dikto::proofread {

// From the lightest correction to a rewrite.
inline constexpr std::array<std::string_view, 3> LEVELS{"light", "standard", "rewrite"};

bool is_level(const QString &level);

struct ProofreadResult {
    QString text;
    std::int64_t tokens_in = 0;
    std::int64_t tokens_out = 0;
    // Only when the service reported what the request cost.
    std::optional<std::int64_t> cost_uusd;

    bool operator==(const ProofreadResult &) const = default;
};

// Receives the whole answer accumulated so far, not only the newest piece.
using ChunkCallback = std::function<void(const QString &answer_so_far)>;

// A proofreading failure the user can act on: the message and what to do about it.
class ProofreadError : public std::runtime_error {
public:
    explicit ProofreadError(const QString &message, QString hint = {})
        : std::runtime_error(message.toStdString()), hint_(std::move(hint)) {}

    QString message() const { return QString::fromStdString(what()); }
    const QString &hint() const { return hint_; }

private:
    QString hint_;
};

// A service answered with an HTTP error status. Keeps the status and the start of the body (with
// the key hidden), so a provider can tell which request field the service refused.
class ProofreadStatusError : public ProofreadError {
public:
    ProofreadStatusError(const QString &message, QString hint, long status, QByteArray body)
        : ProofreadError(message, std::move(hint)), status_(status), body_(std::move(body)) {}

    long status() const { return status_; }
    const QByteArray &body() const { return body_; }

private:
    long status_;
    QByteArray body_;
};

}  // namespace dikto::proofread
