// SPDX-License-Identifier: MIT
#include "core/net/json_fields.h"

#include <cmath>

namespace dikto::net::json_fields {

nlohmann::json parse(const QByteArray &text) {
    return nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr,
                                 /*allow_exceptions=*/false);
}

const nlohmann::json *member(const nlohmann::json &object, const char *key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const nlohmann::json *object_member(const nlohmann::json &object, const char *key) {
    const nlohmann::json *value = member(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

QString text(const nlohmann::json &object, const char *key) {
    const nlohmann::json *value = member(object, key);
    return value != nullptr && value->is_string()
               ? QString::fromStdString(value->get_ref<const std::string &>())
               : QString();
}

std::int64_t count(const nlohmann::json &object, const char *key) {
    const nlohmann::json *value = member(object, key);
    return value != nullptr && value->is_number() ? value->get<std::int64_t>() : 0;
}

std::optional<std::int64_t> micro_dollars(const nlohmann::json &object, const char *key) {
    const nlohmann::json *value = member(object, key);
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<std::int64_t>(std::nearbyint(value->get<double>() * 1'000'000.0));
}

}  // namespace dikto::net::json_fields
