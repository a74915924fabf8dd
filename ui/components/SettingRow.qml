import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One setting: its name and a short explanation on the left, its control on the right,
// vertically centred on each other. A setting whose feature is not there yet (available: false)
// keeps its place, marked and with its control disabled.
Item {
    id: row

    required property var colors
    property string title: ""
    property string description: ""
    property bool available: true
    default property alias control: controlSlot.data

    Layout.fillWidth: true
    implicitHeight: Math.max(texts.implicitHeight, controlSlot.height)

    ColumnLayout {
        id: texts
        anchors.left: parent.left
        anchors.right: controlSlot.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                text: row.title
                color: row.enabled && row.available ? row.colors.text : row.colors.textMuted
                wrapMode: Text.WordWrap
                Layout.fillWidth: row.available
                Layout.maximumWidth: texts.width
            }
            NotAvailableMarker {
                objectName: "notAvailableMarker"
                visible: !row.available
                colors: row.colors
            }
            Item {
                visible: !row.available
                Layout.fillWidth: true
            }
        }
        Label {
            visible: row.available && row.description.length > 0
            text: row.description
            color: row.colors.textMuted
            font.pixelSize: 12
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
    }

    Item {
        id: controlSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
        enabled: row.available
        // The style draws a disabled drop-down much like an enabled one with the window's palette.
        opacity: row.available ? 1 : 0.5
    }
}
