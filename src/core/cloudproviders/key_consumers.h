// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace dikto::cloudproviders {

// A service the user stores an API key for.
struct KeyConsumer {
    QString id;  // also the key store entry
    QString name;
    QString model;
    QString key_page_url;  // empty when unknown

    bool operator==(const KeyConsumer &) const = default;
};

// The speech providers in registry order, then the proofreading providers that need a key and
// are not speech providers too.
std::vector<KeyConsumer> key_consumers();
bool is_key_consumer(const QString &provider_id);

}  // namespace dikto::cloudproviders
