// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

namespace dikto::engines {

// A cloud request that failed for good; the hint tells the user what to do about it.
class CloudError : public std::runtime_error {
public:
    explicit CloudError(const QString &message, QString hint = {})
        : std::runtime_error(message.toStdString()), hint_(std::move(hint)) {}

    QString message() const { return QString::fromStdString(what()); }
    const QString &hint() const { return hint_; }

private:
    QString hint_;
};

// A rate limit or a server error: the request may succeed when sent again. Only the retry loop
// of CloudSTTEngine catches it.
class RetryableFailure : public std::runtime_error {
public:
    explicit RetryableFailure(long status) : std::runtime_error("HTTP " + std::to_string(status)) {}
};

}  // namespace dikto::engines
