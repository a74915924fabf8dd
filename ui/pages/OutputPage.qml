import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// How finished text reaches other applications: each delivery method, top first, with what is
// wrong and how to fix it.
Flickable {
    id: page

    required property var colors

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Text output")
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: page.colors.text
                Layout.fillWidth: true
            }
            Button {
                objectName: "recheckButton"
                text: qsTr("Check again")
                onClicked: injectionLadder.probe_all()
            }
        }

        Label {
            text: qsTr("Dikto types your text with the first method that works on this desktop, "
                       + "trying them from the top. If none can type, the text is copied to the "
                       + "clipboard and you are told, so nothing you dictate is lost.")
            wrapMode: Text.WordWrap
            color: page.colors.textMuted
            Layout.fillWidth: true
        }

        Card {
            objectName: "accessibilityCard"
            // Set by the shell from the platform it was built for.
            visible: typeof platformName !== "undefined" && platformName === "macos"
            colors: page.colors
            padding: 8

            PermissionRow {
                objectName: "accessibilityPermission"
                colors: page.colors
                title: qsTr("Accessibility")
                description: qsTr("Lets Dikto paste with Command+V into the application you dictated for.")
                status: injectionLadder.statusList.find(status => status.id === "macos-paste")
                onRequested: outputRouter.requestMacOSAccessibility()
                onSettingsOpened: outputRouter.openMacOSAccessibilitySettings()
            }
        }

        Card {
            colors: page.colors
            padding: 8

            BackendStatusList {
                colors: page.colors
                statuses: injectionLadder.statusList
                Layout.fillWidth: true
            }
        }
    }
}
