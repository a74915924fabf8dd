import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A short notice at the bottom of the window when a changed setting could not be saved.
Rectangle {
    id: notice

    required property var colors
    property string message: ""
    property string hint: ""

    objectName: "saveFailedNotice"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 20
    width: Math.min(parent.width - 40, content.implicitWidth + 32)
    height: content.implicitHeight + 20
    radius: 8
    color: colors.surfaceElevated
    border.color: colors.danger
    visible: false

    Connections {
        target: settingsService
        function onSaveFailed(message, hint) {
            notice.message = message
            notice.hint = hint
            notice.visible = true
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        interval: 8000
        onTriggered: notice.visible = false
    }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.parent.width - 72)
        spacing: 2

        Label {
            text: notice.message
            color: notice.colors.danger
            font.weight: Font.DemiBold
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: notice.hint
            color: notice.colors.textMuted
            font.pixelSize: 12
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
    }
}
