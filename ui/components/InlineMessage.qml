// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A message with an optional fix hint, shown in the page's flow and closed by the user.
Rectangle {
    id: message

    required property var colors
    property color tone: colors.danger
    // A short message stands out in the tone; a longer note reads better in the text colour.
    property bool emphasised: true
    property string text: ""
    property string hint: ""
    // The close button's object name, for tests.
    property string closeName: ""

    signal dismissed()

    Layout.fillWidth: true
    implicitHeight: Math.max(texts.implicitHeight, closeButton.implicitHeight) + 20
    radius: 8
    color: Qt.alpha(tone, 0.1)
    border.color: Qt.alpha(tone, 0.4)

    // Plain positioning: the width decides the wrapping, the wrapped texts the height.
    Column {
        id: texts
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: closeButton.x - x - 8
        spacing: 2

        Label {
            objectName: message.objectName + "Text"
            width: parent.width
            text: message.text
            textFormat: Text.PlainText
            color: message.emphasised ? message.tone : message.colors.text
            font.weight: message.emphasised ? Font.DemiBold : Font.Normal
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: message.objectName + "Hint"
            visible: text !== ""
            width: parent.width
            text: message.hint
            textFormat: Text.PlainText
            color: message.colors.text
            wrapMode: Text.WordWrap
        }
    }
    ToolButton {
        id: closeButton
        objectName: message.closeName
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: "✕"
        font.pixelSize: 12
        Accessible.name: qsTr("Close")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Close")
        onClicked: message.dismissed()
    }
}
