// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace dikto::engines {

// What a cloud provider is, before any engine for it exists.
struct CloudProviderInfo {
    std::string_view id;  // also the key store entry of its API key and the usage records' provider
    std::string_view name;
    std::string_view default_model;
    // Scheme and host of the provider's public API; an engine may be pointed elsewhere.
    std::string_view default_host_url;
    // Prefix of every request path on that host; may be empty.
    std::string_view api_base_path;
    // Where the user creates an API key.
    std::string_view key_page_url;

    bool operator==(const CloudProviderInfo &) const = default;
};

}  // namespace dikto::engines
