// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A small coloured label beside a name, such as "Recommended".
Rectangle {
    id: pill

    required property color tone
    property alias text: label.text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Qt.alpha(tone, 0.14)
    border.color: Qt.alpha(tone, 0.45)

    Label {
        id: label
        anchors.centerIn: parent
        color: pill.tone
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
