import QtQuick
import QtQuick.Controls

// A small pill that names a backend state: ready, degraded or unavailable.
Rectangle {
    id: badge

    required property var colors
    required property string state

    readonly property color tone: state === "ready" ? colors.accent
                                : state === "degraded" ? colors.warning : colors.danger
    readonly property string label: state === "ready" ? qsTr("Ready")
                                  : state === "degraded" ? qsTr("Limited") : qsTr("Unavailable")

    implicitWidth: text.implicitWidth + 18
    implicitHeight: text.implicitHeight + 6
    radius: height / 2
    color: Qt.alpha(tone, 0.14)
    border.color: Qt.alpha(tone, 0.5)

    Label {
        id: text
        anchors.centerIn: parent
        text: badge.label
        color: badge.tone
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
