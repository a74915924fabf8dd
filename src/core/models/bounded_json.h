#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Parsing of JSON files that the user may have edited. The parser itself keeps its own stack,
// but copying, comparing and dumping a value recurse once per level: a document nested some
// 100,000 levels deep (a 200 KB file) would overflow the thread's stack long after it was read.
// Such documents are refused while they are parsed, before the deep value exists.
namespace dikto::models::json {

// Far beyond any catalogue or install record (those nest a handful of levels).
inline constexpr int MAX_DEPTH = 64;

template <typename Json>
struct Parsed {
    Json value;         // discarded (is_discarded()) when error is set
    std::string error;  // empty when the text was parsed
};

// The value of the whole text, or the parser's error text; objects and arrays may nest at most
// MAX_DEPTH levels.
template <typename Json>
Parsed<Json> parse_bounded(std::string_view text) {
    struct TooDeep {};
    const auto refuse_deep = [](int depth, typename Json::parse_event_t event, Json &) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MAX_DEPTH) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return {Json::parse(text.begin(), text.end(), refuse_deep), {}};
    } catch (const TooDeep &) {
        return {Json(Json::value_t::discarded),
                "nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
    } catch (const typename Json::exception &error) {
        return {Json(Json::value_t::discarded), error.what()};
    }
}

}  // namespace dikto::models::json
