#include "core/inject/paste_key.h"

#include <QCoreApplication>
#include <QSet>

namespace dikto {

bool is_terminal_window_class(const QString &window_class) {
    // The classes common terminal emulators give their windows, lower-cased.
    static const QSet<QString> terminals{
        QStringLiteral("alacritty"),       QStringLiteral("blackbox"),
        QStringLiteral("contour"),         QStringLiteral("cool-retro-term"),
        QStringLiteral("foot"),            QStringLiteral("footclient"),
        QStringLiteral("gnome-terminal"),  QStringLiteral("gnome-terminal-server"),
        QStringLiteral("guake"),           QStringLiteral("kgx"),
        QStringLiteral("kitty"),           QStringLiteral("konsole"),
        QStringLiteral("lxterminal"),      QStringLiteral("mate-terminal"),
        QStringLiteral("org.gnome.console"), QStringLiteral("org.gnome.ptyxis"),
        QStringLiteral("org.wezfurlong.wezterm"), QStringLiteral("qterminal"),
        QStringLiteral("rxvt"),            QStringLiteral("sakura"),
        QStringLiteral("st"),              QStringLiteral("st-256color"),
        QStringLiteral("terminator"),      QStringLiteral("terminology"),
        QStringLiteral("tilda"),           QStringLiteral("tilix"),
        QStringLiteral("urxvt"),           QStringLiteral("uxterm"),
        QStringLiteral("wezterm"),         QStringLiteral("xfce4-terminal"),
        QStringLiteral("xterm"),           QStringLiteral("yakuake"),
    };
    return terminals.contains(window_class.toLower());
}

PasteKeystroke paste_keystroke(PasteKey key) {
    switch (key) {
        case PasteKey::CtrlShiftV:
            return {{KeyCap::Ctrl, KeyCap::Shift}, KeyCap::V};
        case PasteKey::ShiftInsert:
            return {{KeyCap::Shift}, KeyCap::Insert};
        case PasteKey::CtrlV:
            break;
    }
    return {{KeyCap::Ctrl}, KeyCap::V};
}

PasteKeyChoice choose_paste_key(const QString &setting, const QString &window_class) {
    if (setting == QLatin1String("ctrl+shift+v")) {
        return {PasteKey::CtrlShiftV, true};
    }
    if (setting == QLatin1String("shift+insert")) {
        return {PasteKey::ShiftInsert, true};
    }
    if (setting == QLatin1String("ctrl+v")) {
        return {PasteKey::CtrlV, true};
    }
    if (window_class.isEmpty()) {
        return {PasteKey::CtrlV, false};
    }
    return {is_terminal_window_class(window_class) ? PasteKey::CtrlShiftV : PasteKey::CtrlV, true};
}

QString paste_key_label(PasteKey key) {
    switch (key) {
        case PasteKey::CtrlShiftV:
            return QCoreApplication::translate("Inject", "Ctrl+Shift+V");
        case PasteKey::ShiftInsert:
            return QCoreApplication::translate("Inject", "Shift+Insert");
        case PasteKey::CtrlV:
            break;
    }
    return QCoreApplication::translate("Inject", "Ctrl+V");
}

QString paste_instruction(const PasteKeyChoice &choice) {
    if (!choice.certain) {
        return QCoreApplication::translate("Inject",
                                           "Paste with Ctrl+V (Ctrl+Shift+V in terminals).");
    }
    return QCoreApplication::translate("Inject", "Paste with %1.")
        .arg(paste_key_label(choice.key));
}

}  // namespace dikto
