// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Proofreading of the editor's text on request: the choice of level and service, the answer as
// it streams in, then the changes as a word diff that the user accepts or rejects.
ColumnLayout {
    id: panel

    required property var colors
    // The text to proofread: the editor's.
    required property string text

    // The corrected text the user accepted, to replace the text that was proofread with; what was
    // added to the editor meanwhile stays.
    signal accepted(string original, string corrected)

    // idle, streaming (the answer arrives), ready (the diff is shown) or failed.
    property string phase: "idle"
    property string level: "standard"
    property string providerId: "ollama"
    property string streamed: ""
    property string original: ""
    property string corrected: ""
    property string diff: ""
    property string failureMessage: ""
    property string failureHint: ""

    readonly property bool busy: proofreadController.busy
    readonly property var providers: proofreadController.providers
    readonly property var provider: providers.find(entry => entry.id === providerId) || null
    readonly property var levels: [
        { value: "light", text: qsTr("Light") },
        { value: "standard", text: qsTr("Standard") },
        { value: "rewrite", text: qsTr("Rewrite") }
    ]
    // The diff arrives coloured for a light background; the palette's own diff colours replace them.
    readonly property string shownDiff: diff
        .replace(/style="color:#c62828"/g, 'style="color:' + colors.diffRemoved + '"')
        .replace(/style="color:#2e7d32"/g, 'style="color:' + colors.diffAdded + '"')

    function start() {
        phase = "streaming"
        streamed = ""
        proofreadController.request(text, level, providerId)
        // A request the controller drops (already busy) reports nothing.
        if (phase === "streaming" && !proofreadController.busy)
            phase = "idle"
    }

    spacing: 10
    Layout.fillWidth: true

    Connections {
        target: proofreadController
        // Automatic proofreading streams through the same signal; only a request of ours is shown.
        function onPreviewChunk(text) {
            if (panel.phase === "streaming")
                panel.streamed = text
        }
        function onPreviewReady(original, corrected, diff) {
            panel.original = original
            panel.corrected = corrected
            panel.diff = diff
            panel.phase = "ready"
        }
        function onFailed(message, hint) {
            panel.failureMessage = message
            panel.failureHint = hint
            panel.phase = "failed"
        }
    }

    // Wraps onto a second line in a narrow window instead of running past the card.
    Flow {
        id: controls
        spacing: 8
        Layout.fillWidth: true

        Label {
            height: providerBox.height
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Proofread with")
            color: panel.colors.textMuted
        }
        ChoiceBox {
            id: providerBox
            objectName: "proofreadProviderBox"
            implicitWidth: 170
            choices: panel.providers.map(entry => ({ value: entry.id, text: entry.name,
                                                     source: entry.name,
                                                     context: "ProofreadProviders" }))
            value: panel.providerId
            onChosen: choice => panel.providerId = choice
        }
        ChoiceBox {
            objectName: "proofreadLevelBox"
            implicitWidth: 120
            choices: panel.levels
            value: panel.level
            onChosen: choice => panel.level = choice
        }
        Item {
            visible: panel.provider !== null
            width: privacyPill.implicitWidth
            height: providerBox.height
            Pill {
                id: privacyPill
                objectName: "proofreadPrivacyPill"
                anchors.verticalCenter: parent.verticalCenter
                tone: panel.provider && panel.provider.local ? panel.colors.accent : panel.colors.warning
                text: panel.provider && panel.provider.local ? qsTr("Private") : qsTr("Cloud")
                ToolTip.visible: privacyHover.hovered
                ToolTip.delay: 400
                ToolTip.text: panel.provider && panel.provider.local
                              ? qsTr("The text stays on this computer.")
                              : qsTr("The text is sent to %1.").arg(panel.provider ? qsTranslate("ProofreadProviders", panel.provider.name) : "")
                HoverHandler { id: privacyHover }
            }
        }
        BusyIndicator {
            objectName: "proofreadBusyIndicator"
            visible: panel.busy
            running: visible
            width: 28
            height: 28
        }
        Button {
            objectName: "proofreadButton"
            text: qsTr("Proofread")
            enabled: !panel.busy && panel.text.trim() !== ""
            onClicked: panel.start()
        }
    }

    Rectangle {
        objectName: "proofreadPreview"
        visible: panel.phase === "streaming" || panel.phase === "ready"
        Layout.fillWidth: true
        implicitHeight: previewColumn.implicitHeight + 24
        radius: 8
        color: panel.colors.window
        border.color: panel.colors.border

        ColumnLayout {
            id: previewColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            Label {
                text: panel.phase === "ready" ? qsTr("Suggested changes") : qsTr("Proofreading…")
                color: panel.colors.textMuted
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            // The model's answer, shown as plain text while it arrives.
            Label {
                objectName: "proofreadStreamText"
                visible: panel.phase === "streaming"
                text: panel.streamed !== "" ? panel.streamed : qsTr("Waiting for the answer…")
                textFormat: Text.PlainText
                color: panel.streamed !== "" ? panel.colors.text : panel.colors.textMuted
                font.italic: panel.streamed === ""
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            // Escaped words with the controller's own markup for deletions and insertions.
            Text {
                objectName: "proofreadDiffText"
                visible: panel.phase === "ready"
                text: panel.shownDiff
                textFormat: Text.RichText
                color: panel.colors.text
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Label {
                objectName: "proofreadNoChanges"
                visible: panel.phase === "ready"
                         && (panel.corrected.trim() === "" || panel.corrected === panel.original)
                text: panel.corrected.trim() === "" ? qsTr("The service answered with no text.")
                                                    : qsTr("No changes suggested.")
                color: panel.colors.textMuted
                font.pixelSize: 12
            }
            RowLayout {
                visible: panel.phase === "ready"
                spacing: 8
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "proofreadRejectButton"
                    text: qsTr("Reject")
                    onClicked: panel.phase = "idle"
                }
                Button {
                    objectName: "proofreadAcceptButton"
                    text: qsTr("Accept")
                    highlighted: true
                    // Only while the proofread text is still in the editor as it was sent.
                    enabled: panel.corrected.trim() !== "" && panel.text.indexOf(panel.original) >= 0
                    onClicked: {
                        panel.phase = "idle"
                        panel.accepted(panel.original, panel.corrected)
                    }
                }
            }
        }
    }

    InlineMessage {
        objectName: "proofreadFailure"
        closeName: "proofreadFailureClose"
        visible: panel.phase === "failed"
        colors: panel.colors
        text: qsTr("Proofreading failed: %1").arg(panel.failureMessage)
        hint: panel.failureHint
        onDismissed: panel.phase = "idle"
    }
}
