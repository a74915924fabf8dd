import QtQuick
import QtQuick.Controls

// A small muted pill on a setting whose feature this version does not have yet.
Rectangle {
    id: marker

    required property var colors

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Qt.alpha(colors.textMuted, 0.12)
    border.color: Qt.alpha(colors.textMuted, 0.35)

    Label {
        id: label
        anchors.centerIn: parent
        text: qsTr("Not available yet")
        color: marker.colors.textMuted
        font.pixelSize: 11
    }
}
