// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One macOS permission dikto needs: whether it is allowed, judged by the status of the backend
// that needs it, a button that asks macOS for it and one that opens its System Settings pane.
SettingRow {
    id: row

    // The backend's status map from a status list, or undefined when the list lacks it.
    property var status
    readonly property bool allowed: status !== undefined && status.state !== "unavailable"

    signal requested()
    signal settingsOpened()

    RowLayout {
        spacing: 8
        Label {
            objectName: row.objectName + "State"
            text: row.allowed ? qsTr("Allowed") : qsTr("Not allowed")
            color: row.allowed ? row.colors.text : row.colors.danger
        }
        Button {
            objectName: row.objectName + "Request"
            text: qsTr("Allow…")
            enabled: !row.allowed
            onClicked: row.requested()
        }
        Button {
            objectName: row.objectName + "Open"
            text: qsTr("Open System Settings")
            onClicked: row.settingsOpened()
        }
    }
}
