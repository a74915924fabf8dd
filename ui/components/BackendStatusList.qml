// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The ways a service can do its job on this desktop, in the order it tries them: each with its
// state, what is wrong and how to fix it. A status map may mark the one in use (active: "yes"),
// and one that does not matter while another works (notNeeded: true): that one is told calmly,
// without a fix to chase.
ColumnLayout {
    id: list

    required property var colors
    required property var statuses
    // Numbered when the list is the order of trying.
    property bool numbered: true

    spacing: 0

    // Backends report fixed English texts, shown here in the interface language. A text built
    // from one of these templates is matched against it, and its inserted part translated too.
    readonly property var templates: [
        QT_TRANSLATE_NOOP("BackendStatus", "portal v%1"),
        QT_TRANSLATE_NOOP("BackendStatus", "portal probe failed: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "the desktop refused the portal session (response %1)"),
        QT_TRANSLATE_NOOP("BackendStatus", "Plasma 6 or GNOME 48+ provide it; otherwise %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Assign them in the desktop's shortcut settings, or %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "%1 keyboard device(s)"),
        QT_TRANSLATE_NOOP("BackendStatus", "input devices cannot be read: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "XRecord library cannot be loaded: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "RemoteDesktop portal v%1; the desktop may ask once"),
        QT_TRANSLATE_NOOP("BackendStatus", "unsupported global shortcut: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "native global shortcut %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "active: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Win32 input unavailable: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "unsupported fallback combo: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Quartz is unavailable: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Quartz event tap failed: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Input Monitoring request failed: %1"),
        QT_TRANSLATE_NOOP("BackendStatus", "Accessibility request failed: %1")
    ]

    function translated(text) {
        const whole = qsTranslate("BackendStatus", text)
        if (whole !== text)
            return whole
        for (const template of templates) {
            const [head, tail] = template.split("%1")
            if (text.length > head.length + tail.length && text.startsWith(head)
                    && text.endsWith(tail)) {
                const part = text.slice(head.length, text.length - tail.length)
                return qsTranslate("BackendStatus", template).arg(translated(part))
            }
        }
        return text
    }

    Repeater {
        model: list.statuses

        delegate: ColumnLayout {
            required property var modelData
            required property int index

            objectName: "backendStatus_" + modelData.id
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 4

            Rectangle {
                visible: index > 0
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                implicitHeight: 1
                color: list.colors.border
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Label {
                    visible: list.numbered
                    text: (index + 1) + "."
                    color: list.colors.textMuted
                    Layout.preferredWidth: 18
                }
                Label {
                    text: list.translated(modelData.name)
                    font.weight: Font.DemiBold
                    color: list.colors.text
                    Layout.fillWidth: true
                }
                Pill {
                    visible: modelData.active === "yes"
                    tone: list.colors.accent
                    text: qsTr("In use")
                }
                Pill {
                    objectName: "notNeeded"
                    visible: modelData.notNeeded === true
                    tone: list.colors.textMuted
                    text: qsTr("Not needed")
                }
                StatusBadge {
                    visible: modelData.notNeeded !== true
                    colors: list.colors
                    state: modelData.state
                }
            }
            Label {
                visible: modelData.detail !== ""
                text: list.translated(modelData.detail)
                color: list.colors.textMuted
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: list.numbered ? 28 : 0
            }
            Label {
                visible: modelData.fixHint !== "" && modelData.notNeeded !== true
                text: list.translated(modelData.fixHint)
                color: list.colors.text
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: list.numbered ? 28 : 0
                font.italic: true
            }
        }
    }
}
