// SPDX-License-Identifier: MIT
#include "core/hotkeys/macos/macos_gestures.h"

#include <QHash>
#include <QStringList>

namespace dikto {
namespace {

const QString FOREIGN_KEY = QStringLiteral("foreign");

std::optional<std::uint64_t> modifier_flag(const QString &word) {
    static const QHash<QString, std::uint64_t> flags{
        {QStringLiteral("shift"), QUARTZ_SHIFT_FLAG},
        {QStringLiteral("ctrl"), QUARTZ_CONTROL_FLAG},
        {QStringLiteral("control"), QUARTZ_CONTROL_FLAG},
        {QStringLiteral("alt"), QUARTZ_OPTION_FLAG},
        {QStringLiteral("option"), QUARTZ_OPTION_FLAG},
        {QStringLiteral("cmd"), QUARTZ_COMMAND_FLAG},
        {QStringLiteral("command"), QUARTZ_COMMAND_FLAG},
        {QStringLiteral("super"), QUARTZ_COMMAND_FLAG}};
    const auto found = flags.constFind(word);
    return found == flags.cend() ? std::nullopt : std::optional(*found);
}

std::optional<std::int64_t> key_code(const QString &key) {
    static const QHash<QString, std::int64_t> codes{
        {QStringLiteral("a"), 0},       {QStringLiteral("s"), 1},
        {QStringLiteral("d"), 2},       {QStringLiteral("f"), 3},
        {QStringLiteral("h"), 4},       {QStringLiteral("g"), 5},
        {QStringLiteral("z"), 6},       {QStringLiteral("x"), 7},
        {QStringLiteral("c"), 8},       {QStringLiteral("v"), 9},
        {QStringLiteral("b"), 11},      {QStringLiteral("q"), 12},
        {QStringLiteral("w"), 13},      {QStringLiteral("e"), 14},
        {QStringLiteral("r"), 15},      {QStringLiteral("y"), 16},
        {QStringLiteral("t"), 17},      {QStringLiteral("1"), 18},
        {QStringLiteral("2"), 19},      {QStringLiteral("3"), 20},
        {QStringLiteral("4"), 21},      {QStringLiteral("6"), 22},
        {QStringLiteral("5"), 23},      {QStringLiteral("9"), 25},
        {QStringLiteral("7"), 26},      {QStringLiteral("8"), 28},
        {QStringLiteral("0"), 29},      {QStringLiteral("o"), 31},
        {QStringLiteral("u"), 32},      {QStringLiteral("i"), 34},
        {QStringLiteral("p"), 35},      {QStringLiteral("l"), 37},
        {QStringLiteral("j"), 38},      {QStringLiteral("k"), 40},
        {QStringLiteral("n"), 45},      {QStringLiteral("m"), 46},
        {QStringLiteral("space"), 49},  {QStringLiteral("tab"), 48},
        {QStringLiteral("return"), 36}, {QStringLiteral("enter"), 36},
        {QStringLiteral("escape"), 53}, {QStringLiteral("esc"), 53}};
    const auto found = codes.constFind(key);
    return found == codes.cend() ? std::nullopt : std::optional(*found);
}

}  // namespace

std::optional<MacOSChord> parse_macos_combo(const QString &combo) {
    std::uint64_t flags = 0;
    QStringList keys;
    for (const QString &raw : combo.split(QLatin1Char('+'))) {
        const QString part = raw.trimmed().toLower();
        if (part.isEmpty()) {
            continue;
        }
        if (const auto flag = modifier_flag(part)) {
            flags |= *flag;
        } else {
            keys.append(part);
        }
    }
    if (keys.size() != 1 || flags == 0) {
        return std::nullopt;
    }
    const auto code = key_code(keys.first());
    if (!code) {
        return std::nullopt;
    }
    return MacOSChord{flags, *code};
}

MacOSGestures::MacOSGestures(bool double_tap_enabled, std::optional<MacOSChord> fallback)
    : double_tap_enabled_(double_tap_enabled), fallback_(fallback) {}

bool MacOSGestures::feed(std::uint32_t type, std::int64_t key_code, std::uint64_t flags,
                         double now) {
    if (type == QUARTZ_FLAGS_CHANGED && key_code == LEFT_COMMAND_KEY_CODE) {
        return feed_command(flags, now);
    }
    if (type == QUARTZ_KEY_DOWN) {
        if (!command_keys_down_.isEmpty()) {
            foreign_seen_ = true;
        }
        if (double_tap_enabled_) {
            double_tap_.feed(QStringLiteral("key-%1").arg(key_code), true, now);
        }
    }
    if (!fallback_ || key_code != fallback_->key_code) {
        return false;
    }
    if (type == QUARTZ_KEY_UP) {
        fallback_down_ = false;
    } else if (type == QUARTZ_KEY_DOWN && !fallback_down_ &&
               (flags & SHORTCUT_MODIFIER_MASK) == fallback_->flags) {
        fallback_down_ = true;
        return true;
    }
    return false;
}

bool MacOSGestures::feed_command(std::uint64_t flags, double now) {
    if ((flags & (QUARTZ_SHIFT_FLAG | QUARTZ_CONTROL_FLAG | QUARTZ_OPTION_FLAG)) != 0) {
        foreign_seen_ = true;
        double_tap_.feed(FOREIGN_KEY, true, now);
    }
    std::optional<bool> pressed;
    if ((flags & QUARTZ_COMMAND_FLAG) != 0) {
        pressed = !command_keys_down_.contains(LEFT_COMMAND_KEY_CODE);
    } else if (command_keys_down_.contains(LEFT_COMMAND_KEY_CODE)) {
        pressed = false;
    }
    if (pressed == true) {
        command_keys_down_.insert(LEFT_COMMAND_KEY_CODE);
    } else if (pressed == false) {
        command_keys_down_.remove(LEFT_COMMAND_KEY_CODE);
    }
    if (!pressed || !double_tap_enabled_) {
        return false;
    }
    const bool triggered = double_tap_.feed(QStringLiteral("cmd"), *pressed, now);
    if (!*pressed && foreign_seen_) {
        // A Command press spoiled by another key must not serve as the first tap of the next pair.
        double_tap_.feed(FOREIGN_KEY, true, now);
        foreign_seen_ = false;
        return false;
    }
    return triggered;
}

}  // namespace dikto
