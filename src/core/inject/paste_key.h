#pragma once

#include <QString>

#include <vector>

namespace dikto {

// The keys that paste into the target window: most applications take Ctrl+V, terminal emulators
// Ctrl+Shift+V (Ctrl+V is a control character there), and both take Shift+Insert.
enum class PasteKey { CtrlV, CtrlShiftV, ShiftInsert };

struct PasteKeyChoice {
    PasteKey key = PasteKey::CtrlV;
    // The user chose the key, or dikto recognised the window; otherwise Ctrl+V is a guess that
    // is wrong in terminals, and a hint to the user names both.
    bool certain = false;
    bool operator==(const PasteKeyChoice &) const = default;
};

// The keys a paste key is made of, for each rung to name in its own codes.
enum class KeyCap { Ctrl, Shift, V, Insert };
struct PasteKeystroke {
    std::vector<KeyCap> modifiers;  // pressed in this order, released in the reverse one
    KeyCap key;
};
PasteKeystroke paste_keystroke(PasteKey key);

// Whether a window class (as X11 names it, any case) belongs to a terminal emulator.
bool is_terminal_window_class(const QString &window_class);

// The key for the "paste_key" setting ("auto", "ctrl+v", "ctrl+shift+v", "shift+insert") and the
// class of the window the text goes to (empty when unknown).
PasteKeyChoice choose_paste_key(const QString &setting, const QString &window_class);

// The keys as the user reads them: "Ctrl+V", "Ctrl+Shift+V", "Shift+Insert"; translated.
QString paste_key_label(PasteKey key);

// "Paste with Ctrl+Shift+V.", or when the key is a guess "Paste with Ctrl+V (Ctrl+Shift+V in
// terminals)."; translated.
QString paste_instruction(const PasteKeyChoice &choice);

}  // namespace dikto
