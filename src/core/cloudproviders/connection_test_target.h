// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace dikto::cloudproviders {

// Something whose connection to its service can be tested with a key: a cloud speech engine or
// a proofreading provider. Used by one background thread.
class ConnectionTestTarget {
public:
    virtual ~ConnectionTestTarget() = default;
    virtual void load() = 0;
    // (reached and accepted, what to tell the user)
    virtual std::pair<bool, QString> test_connection() = 0;
    virtual void unload() = 0;
};

// Builds the target of a provider id with a key; throws for an id it does not know.
using ConnectionTestFactory = std::function<std::unique_ptr<ConnectionTestTarget>(
    const QString &provider_id, const QString &api_key)>;

// Cloud engines at their public hosts (or all at `host_url`, for tests), and the proofreading
// providers that need a key.
ConnectionTestFactory default_connection_test_factory(QString host_url = {});

}  // namespace dikto::cloudproviders
