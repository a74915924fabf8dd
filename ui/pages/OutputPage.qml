import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// How finished text reaches other applications: each delivery method, top first, with what is
// wrong and how to fix it.
Flickable {
    id: page

    required property var colors
    // The first typing method that works is all the desktop needs: it goes on top, marked in use,
    // and the others are told as not needed. Without one, the list is the order of trying, with
    // what to fix.
    readonly property int workingIndex: injectionLadder.statusList.findIndex(
        status => status.state === "ready" && status.id !== "clipboard")
    readonly property var shownStatuses: {
        const statuses = injectionLadder.statusList
        if (workingIndex < 0)
            return statuses
        const others = statuses.filter((status, index) => index !== workingIndex)
                               .map(status => Object.assign({}, status, { notNeeded: true }))
        return [Object.assign({}, statuses[workingIndex], { active: "yes" })].concat(others)
    }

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
            text: page.workingIndex >= 0
                  ? qsTr("Dikto types your text with the method marked in use. The others are not needed on this desktop.")
                  : qsTr("Dikto types your text with the first method that works on this desktop, "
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
                objectName: "deliveryMethods"
                colors: page.colors
                statuses: page.shownStatuses
                numbered: page.workingIndex < 0
                Layout.fillWidth: true
            }
        }
    }
}
