// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// Shows a key combination such as "Ctrl + Alt + D" and records a new one: click, press the keys,
// and the combination ("ctrl+alt+d") is handed back when a key other than a modifier goes down.
// Escape or leaving the control keeps the old one. A combination needs a modifier unless its key
// is a function key, so that plain typing never triggers it.
Button {
    id: recorder

    property string value: ""
    property bool recording: false
    property string problem: ""
    signal committed(string combo)

    readonly property var modifierKeys: [Qt.Key_Control, Qt.Key_Shift, Qt.Key_Alt, Qt.Key_Meta,
        Qt.Key_AltGr, Qt.Key_Super_L, Qt.Key_Super_R, Qt.Key_Hyper_L, Qt.Key_Hyper_R]

    function pretty(combo) {
        const names = { ctrl: "Ctrl", alt: "Alt", shift: qsTr("Shift"), super: "Super", meta: "Super",
                        space: qsTr("Space") }
        return combo.split("+").map(part => part.trim()).filter(part => part !== "")
                    .map(part => names[part.toLowerCase()]
                                 || part.charAt(0).toUpperCase() + part.slice(1))
                    .join(" + ")
    }

    function keyName(event) {
        if (event.key >= Qt.Key_F1 && event.key <= Qt.Key_F24)
            return "f" + (event.key - Qt.Key_F1 + 1)
        if (event.key === Qt.Key_Space)
            return "space"
        if ((event.key >= Qt.Key_A && event.key <= Qt.Key_Z)
                || (event.key >= Qt.Key_0 && event.key <= Qt.Key_9))
            return String.fromCharCode(event.key).toLowerCase()
        return ""
    }

    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    text: recording ? qsTr("Press the keys…") : pretty(value)
    highlighted: recording
    Accessible.description: qsTr("Click, then press the new key combination")

    onClicked: {
        problem = ""
        recording = true
        forceActiveFocus()
    }
    onActiveFocusChanged: if (!activeFocus) recording = false

    Keys.onPressed: event => {
        if (!recording)
            return
        event.accepted = true
        if (event.key === Qt.Key_Escape) {
            recording = false
            return
        }
        if (modifierKeys.includes(event.key))
            return
        const key = keyName(event)
        if (key === "") {
            problem = qsTr("Use a letter, a digit, Space or a function key.")
            return
        }
        const parts = []
        if (event.modifiers & Qt.ControlModifier) parts.push("ctrl")
        if (event.modifiers & Qt.AltModifier) parts.push("alt")
        if (event.modifiers & Qt.ShiftModifier) parts.push("shift")
        if (event.modifiers & Qt.MetaModifier) parts.push("super")
        if (parts.length === 0 && !/^f[0-9]+$/.test(key)) {
            problem = qsTr("Hold Ctrl, Alt, Shift or Super with the key.")
            return
        }
        parts.push(key)
        problem = ""
        recording = false
        committed(parts.join("+"))
    }

    ToolTip.visible: problem !== ""
    ToolTip.text: problem
}
