// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The ways a service can do its job on this desktop, in the order it tries them: each with its
// state, what is wrong and how to fix it. A status map may mark the one in use (active: "yes").
ColumnLayout {
    id: list

    required property var colors
    required property var statuses

    spacing: 0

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
                    text: (index + 1) + "."
                    color: list.colors.textMuted
                    Layout.preferredWidth: 18
                }
                Label {
                    text: modelData.name
                    font.weight: Font.DemiBold
                    color: list.colors.text
                    Layout.fillWidth: true
                }
                Pill {
                    visible: modelData.active === "yes"
                    tone: list.colors.accent
                    text: qsTr("In use")
                }
                StatusBadge {
                    colors: list.colors
                    state: modelData.state
                }
            }
            Label {
                visible: modelData.detail !== ""
                text: modelData.detail
                color: list.colors.textMuted
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: 28
            }
            Label {
                visible: modelData.fixHint !== ""
                text: modelData.fixHint
                color: list.colors.text
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 28
                font.italic: true
            }
        }
    }
}
