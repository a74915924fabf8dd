import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One entry of the side navigation.
ItemDelegate {
    id: button

    required property var colors
    property string glyph: ""
    property bool circledGlyph: false
    property bool current: false

    Layout.fillWidth: true
    implicitHeight: 40
    leftPadding: 14

    contentItem: RowLayout {
        spacing: 10
        Label {
            text: button.glyph
            font.pixelSize: button.circledGlyph ? 11 : 16
            font.bold: button.circledGlyph
            color: button.current ? button.colors.accent : button.colors.textMuted
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter

            Rectangle {
                visible: button.circledGlyph
                anchors.centerIn: parent
                width: 16
                height: 16
                radius: 8
                color: "transparent"
                border.width: 1.5
                border.color: parent.color
            }
        }
        Label {
            text: button.text
            font.weight: button.current ? Font.DemiBold : Font.Normal
            color: button.colors.text
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: 8
        color: button.current ? Qt.alpha(button.colors.accent, 0.14)
                              : button.hovered ? Qt.alpha(button.colors.text, 0.06) : "transparent"
    }
}
