// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A dialog in the window's colours. A popup takes the window's palette when it is created and
// keeps it, so a dialog built in the light appearance would open light again after a switch to
// dark: its palette is bound to the colours here instead, and its controls take it when it opens.
Dialog {
    id: dialog

    required property var colors

    palette.window: colors.window
    palette.windowText: colors.text
    palette.base: colors.surface
    palette.alternateBase: colors.surfaceElevated
    palette.text: colors.text
    palette.button: colors.surfaceElevated
    palette.buttonText: colors.text
    palette.highlight: colors.accent
    palette.highlightedText: colors.onAccent
    palette.placeholderText: colors.textMuted
    palette.mid: colors.border

    // As in the window: the colours above set every colour group at once, so the disabled ones
    // are set after them, and again after each change of them.
    function applyDisabledColours() {
        palette.disabled.windowText = colors.textMuted
        palette.disabled.text = colors.textMuted
        palette.disabled.buttonText = colors.textMuted
    }
    Connections {
        target: dialog.colors
        function onTextChanged() { Qt.callLater(dialog.applyDisabledColours) }
        function onTextMutedChanged() { Qt.callLater(dialog.applyDisabledColours) }
    }
    Component.onCompleted: applyDisabledColours()
}
