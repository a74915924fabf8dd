// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One cloud provider on the cloud providers page: its name and model, whether a key is stored,
// and the field and buttons to store, remove and test the key. A stored key is never shown: the
// field only ever holds a key being pasted.
Column {
    id: entry

    required property var colors
    // A row map of the cloud providers controller: id, name, model, hasKey, keyPage.
    required property var row
    // The last connection test of this provider: { busy, ok, message }, or undefined.
    property var test
    signal saveRequested(string provider, string key)
    signal removeRequested(string provider, string name)
    signal testRequested(string provider)

    readonly property bool testing: test !== undefined && test.busy

    // Why the last save of this provider's key failed, or "".
    property string saveFailure: ""
    property string saveFailureHint: ""

    function save() {
        const key = keyField.text
        if (key.trim() === "")
            return
        // A stored key rebuilds the page's rows, this one with an empty field; a refused one
        // leaves the field as typed.
        entry.saveRequested(row.id, key)
    }

    objectName: "providerRow_" + row.id
    spacing: 8

    RowLayout {
        spacing: 8
        width: parent.width

        Label {
            text: entry.row.name
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: entry.colors.text
            elide: Text.ElideRight
            Layout.minimumWidth: 60
        }
        Pill {
            objectName: "keyStoredPill"
            visible: entry.row.hasKey
            tone: entry.colors.accent
            text: qsTr("Key stored")
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "keyPageLink"
            visible: (entry.row.keyPage || "") !== ""
            text: "<a href=\"" + (entry.row.keyPage || "") + "\">" + qsTr("Get a key") + "</a>"
            textFormat: Text.StyledText
            linkColor: entry.colors.accent
            onLinkActivated: link => Qt.openUrlExternally(link)

            HoverHandler {
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }

    Label {
        visible: entry.row.model !== ""
        text: qsTr("Model: %1").arg(entry.row.model)
        color: entry.colors.textMuted
        font.pixelSize: 12
        elide: Text.ElideRight
        width: parent.width
    }

    RowLayout {
        spacing: 8
        width: parent.width

        TextField {
            id: keyField
            objectName: "keyField"
            echoMode: TextInput.Password
            placeholderText: entry.row.hasKey ? qsTr("Key stored — paste a new one to replace it")
                                              : qsTr("Paste API key")
            selectByMouse: true
            inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            Accessible.name: qsTr("API key for %1").arg(entry.row.name)
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            onAccepted: entry.save()
        }
        Button {
            objectName: "saveKeyButton"
            text: qsTr("Save")
            highlighted: true
            enabled: keyField.text.trim() !== ""
            // The window's palette draws a disabled button much like an enabled one.
            opacity: enabled ? 1 : 0.5
            onClicked: entry.save()
        }
        Button {
            objectName: "removeKeyButton"
            visible: entry.row.hasKey
            text: qsTr("Remove")
            flat: true
            onClicked: entry.removeRequested(entry.row.id, entry.row.name)
        }
        Button {
            objectName: "testButton"
            text: qsTr("Test")
            enabled: entry.row.hasKey && !entry.testing
            opacity: enabled ? 1 : 0.5
            onClicked: entry.testRequested(entry.row.id)
        }
    }

    RowLayout {
        visible: entry.test !== undefined
        spacing: 8
        width: parent.width

        BusyIndicator {
            objectName: "testBusy"
            visible: entry.testing
            running: visible
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
        }
        Label {
            objectName: "testResultLabel"
            text: entry.testing ? qsTr("Testing the connection…")
                                : entry.test !== undefined ? entry.test.message : ""
            textFormat: Text.PlainText
            color: entry.testing ? entry.colors.textMuted
                                 : entry.test !== undefined && entry.test.ok ? entry.colors.accent
                                                                             : entry.colors.danger
            font.weight: entry.testing ? Font.Normal : Font.DemiBold
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }

    InlineMessage {
        objectName: "keySaveFailure"
        visible: entry.saveFailure !== ""
        width: parent.width
        colors: entry.colors
        text: entry.saveFailure
        hint: entry.saveFailureHint
        onDismissed: entry.saveFailure = ""
    }
}
