// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

// Recordings without their text: left by a crash or a quit, or whose transcription failed. Each
// can be transcribed into the editor (with the engine and model chosen now), saved as a file, or
// thrown away.
Card {
    id: card

    required property DictationInbox inbox
    readonly property bool busy: appController.state === "listening" || appController.state === "transcribing"
    property string savingId: ""

    objectName: "unfinishedRecordingsCard"
    visible: dictationService.unfinishedRecordings.length > 0

    Label {
        text: qsTr("Recordings without their text")
        font.weight: Font.DemiBold
        color: card.colors.text
    }
    Label {
        text: qsTr("Nothing you said is lost. Transcribe a recording into the editor below (to use another engine or model, choose it first), save it as a file, or discard it.")
        wrapMode: Text.WordWrap
        color: card.colors.textMuted
        Layout.fillWidth: true
    }
    Repeater {
        model: dictationService.unfinishedRecordings

        delegate: ColumnLayout {
            id: entry

            required property var modelData
            required property int index

            objectName: "unfinishedRecording_" + index
            spacing: 6
            Layout.fillWidth: true

            Label {
                objectName: "unfinishedMessage"
                text: entry.modelData.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: entry.modelData.failed ? card.colors.danger : card.colors.text
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 8
                Button {
                    objectName: "transcribeUnfinished"
                    text: entry.modelData.failed ? qsTr("Try again") : qsTr("Transcribe")
                    enabled: !card.busy
                    highlighted: true
                    onClicked: {
                        card.inbox.pendingActionOrigin = "files"
                        dictationService.transcribeUnfinishedRecording(entry.modelData.id)
                    }
                }
                Button {
                    objectName: "saveUnfinished"
                    text: qsTr("Save as…")
                    onClicked: {
                        card.savingId = entry.modelData.id
                        saveDialog.open()
                    }
                }
                Button {
                    objectName: "discardUnfinished"
                    text: qsTr("Discard")
                    onClicked: discardDialog.ask(entry.modelData.id)
                }
            }
        }
    }

    FileDialog {
        id: saveDialog
        title: qsTr("Save recording")
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("WAV audio (*.wav)"), qsTr("Ogg Opus audio (*.ogg)")]
        onAccepted: {
            const path = decodeURIComponent(selectedFile.toString()).replace(/^file:\/\//, "")
            card.inbox.pendingActionOrigin = "files"
            dictationService.saveUnfinishedRecording(card.savingId, path,
                                                     /\.ogg$/i.test(path) ? "ogg" : "wav")
        }
    }

    ConfirmDialog {
        id: discardDialog

        property string recordingId: ""

        function ask(id) {
            recordingId = id
            open()
        }

        objectName: "discardRecordingDialog"
        colors: card.colors
        title: qsTr("Discard this recording?")
        text: qsTr("Its audio is deleted from this computer. This cannot be undone.")
        confirmText: qsTr("Discard")
        confirmName: "discardRecordingConfirm"
        onAccepted: dictationService.discardUnfinishedRecording(recordingId)
    }
}
