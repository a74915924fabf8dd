// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A message with an optional fix hint, shown in the page's flow and closed by the user.
Rectangle {
    id: message

    required property var colors
    property color tone: colors.danger
    property string text: ""
    property string hint: ""
    // The close button's object name, for tests.
    property string closeName: ""

    signal dismissed()

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 20
    radius: 8
    color: Qt.alpha(tone, 0.1)
    border.color: Qt.alpha(tone, 0.4)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        anchors.rightMargin: 4
        spacing: 8

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Label {
                objectName: message.objectName + "Text"
                text: message.text
                textFormat: Text.PlainText
                color: message.tone
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Label {
                objectName: message.objectName + "Hint"
                visible: text !== ""
                text: message.hint
                textFormat: Text.PlainText
                color: message.colors.text
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
        ToolButton {
            objectName: message.closeName
            text: "✕"
            font.pixelSize: 12
            Layout.alignment: Qt.AlignTop
            Accessible.name: qsTr("Close")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Close")
            onClicked: message.dismissed()
        }
    }
}
