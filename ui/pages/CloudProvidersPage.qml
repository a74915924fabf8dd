// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// The API keys of the cloud services: where they are kept, and for each provider whether a key
// is stored, with the controls to store, remove and test it.
Flickable {
    id: page

    required property var colors

    // Absent from a build without cloud services; the page then lists nothing.
    readonly property var controller: typeof cloudProviders !== "undefined" ? cloudProviders : null
    readonly property var providers: controller ? controller.providers : []
    // The connection tests by provider id, { busy, ok, message }; kept here so that a test's
    // outcome survives the rows being rebuilt when a key changes.
    property var tests: ({})

    function setTest(provider, outcome) {
        const updated = Object.assign({}, tests)
        updated[provider] = outcome
        tests = updated
    }

    function startTest(provider) {
        setTest(provider, { busy: true, ok: false, message: "" })
        controller.testConnection(provider)
    }

    objectName: "cloudProvidersPage"
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: page.controller
        function onTestResult(provider, ok, message) {
            page.setTest(provider, { busy: false, ok: ok, message: message })
        }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Label {
            text: qsTr("Cloud providers")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        Label {
            text: qsTr("Local recognition stays the default: nothing is sent to a cloud service "
                       + "until you choose one as the speech recognition engine in Settings. "
                       + "API keys are stored in the system keyring, never in the settings file.")
            wrapMode: Text.WordWrap
            color: page.colors.textMuted
            Layout.fillWidth: true
        }

        Label {
            objectName: "keyringStatus"
            visible: page.controller !== null && page.controller.keyringOk
            text: "✓ " + qsTr("System keyring: %1").arg(page.controller ? page.controller.keyringBackend : "")
            textFormat: Text.PlainText
            color: page.colors.accent
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        Rectangle {
            objectName: "keyringProblem"
            visible: page.controller !== null && !page.controller.keyringOk
            Layout.fillWidth: true
            implicitHeight: problemTexts.implicitHeight + 20
            radius: 8
            color: Qt.alpha(page.colors.danger, 0.1)
            border.color: Qt.alpha(page.colors.danger, 0.4)

            Column {
                id: problemTexts
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Label {
                    objectName: "keyringProblemText"
                    width: parent.width
                    text: qsTr("No system keyring: %1").arg(page.controller ? page.controller.keyringBackend : "")
                    textFormat: Text.PlainText
                    color: page.colors.danger
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Label {
                    width: parent.width
                    text: qsTr("Install and unlock a Secret Service keyring (for example GNOME "
                               + "Keyring or KWallet), then restart Dikto.")
                    color: page.colors.text
                    wrapMode: Text.WordWrap
                }
            }
        }

        Card {
            objectName: "providersCard"
            visible: page.providers.length > 0
            colors: page.colors

            Repeater {
                model: page.providers

                delegate: Column {
                    id: slot
                    required property var modelData
                    required property int index

                    spacing: 12
                    Layout.fillWidth: true

                    Rectangle {
                        visible: slot.index > 0
                        color: page.colors.border
                        width: parent.width
                        height: 1
                    }
                    ProviderKeyRow {
                        id: keyRow
                        width: parent.width
                        colors: page.colors
                        row: slot.modelData
                        test: page.tests[slot.modelData.id]
                        onSaveRequested: (provider, key) => page.controller.setKey(provider, key)
                        onRemoveRequested: (provider, name) => removeDialog.ask(provider, name)
                        onTestRequested: provider => page.startTest(provider)

                        Connections {
                            target: page.controller
                            function onKeySaveFailed(provider, message, hint) {
                                if (provider === keyRow.row.id) {
                                    keyRow.saveFailure = message
                                    keyRow.saveFailureHint = hint
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: removeDialog

        property string provider: ""
        property string providerName: ""

        function ask(id, name) {
            provider = id
            providerName = name
            open()
        }

        objectName: "removeKeyDialog"
        colors: page.colors
        title: qsTr("Remove the %1 key?").arg(providerName)
        text: qsTr("The key is deleted from the system keyring. Dikto cannot use %1 until you "
                   + "add a key again.").arg(providerName)
        confirmText: qsTr("Remove")
        cancelText: qsTr("Keep")
        confirmName: "confirmRemoveKey"
        onAccepted: {
            page.setTest(provider, undefined)
            page.controller.deleteKey(provider)
        }
    }
}
