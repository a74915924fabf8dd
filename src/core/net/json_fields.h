// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

// Lenient readers for the members of the services' streamed JSON: a member that is absent, null
// or of another type reads as nothing.
namespace dikto::net::json_fields {

// The JSON value of a line or payload; a discarded value when it isn't valid JSON.
nlohmann::json parse(const QByteArray &text);

const nlohmann::json *member(const nlohmann::json &object, const char *key);
const nlohmann::json *object_member(const nlohmann::json &object, const char *key);
QString text(const nlohmann::json &object, const char *key);
// 0 when absent, null or not a number.
std::int64_t count(const nlohmann::json &object, const char *key);
// A US-dollar amount as whole micro-dollars, halves to the even neighbour; nullopt when absent,
// null or not a number.
std::optional<std::int64_t> micro_dollars(const nlohmann::json &object, const char *key);

}  // namespace dikto::net::json_fields
