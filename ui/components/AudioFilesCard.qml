// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

// Transcribing an audio or video file into the editor, and saving the latest recording as a file
// in the format and place the settings ask for.
Card {
    id: card

    required property DictationInbox inbox
    readonly property bool busy: appController.state === "listening" || appController.state === "transcribing"
    // The last saved file, shown until the next recording.
    property string savedPath: ""

    function folderOrHome(folder) {
        return folder !== "" ? folder : StandardPaths.writableLocation(StandardPaths.HomeLocation)
                                        .toString().replace(/^file:\/\//, "")
    }
    function defaultName() {
        return "dikto-" + Qt.formatDateTime(new Date(), "yyyy-MM-dd-HHmmss") + "." + settingsService.recordingFormat
    }
    // The file a save writes: a name that does not end in .ogg or .wav gets the format's.
    function exportName(path, format) {
        if (/\.(ogg|wav)$/i.test(path))
            return path
        const name = path.slice(path.lastIndexOf("/") + 1)
        const dot = name.lastIndexOf(".")
        const stem = dot > 0 ? path.slice(0, path.length - name.length + dot) : path
        return stem + "." + format
    }
    function save(target, format) {
        const path = target.replace(/^file:\/\//, "")
        inbox.pendingActionOrigin = "files"
        if (dictationService.saveLastRecording(path, format))
            savedPath = exportName(path, format)
    }
    function saveRecording() {
        const folder = folderOrHome(settingsService.recordingSaveDir)
        if (settingsService.recordingSaveMode === "folder") {
            save(folder + "/" + defaultName(), settingsService.recordingFormat)
        } else {
            saveDialog.currentFolder = "file://" + folder
            saveDialog.selectedFile = "file://" + folder + "/" + defaultName()
            saveDialog.open()
        }
    }

    objectName: "audioFilesCard"

    Connections {
        target: dictationService
        function onLatestRecordingChanged() { card.savedPath = "" }
    }

    Label {
        text: qsTr("Audio files")
        font.weight: Font.DemiBold
        color: card.colors.text
    }
    Label {
        text: qsTr("Transcribe a recording or a video into the editor above, or save what you dictated last. You can also drop an audio file onto this window.")
        wrapMode: Text.WordWrap
        color: card.colors.textMuted
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 8
        Button {
            objectName: "transcribeFileButton"
            text: qsTr("Transcribe a file…")
            enabled: !card.busy
            onClicked: {
                card.inbox.pendingActionOrigin = "files"
                dictationService.chooseAudioFileForTranscription(
                    settingsService.recordingSaveDir, qsTr("Transcribe a file"))
            }
        }
        Button {
            objectName: "saveRecordingButton"
            text: qsTr("Save recording…")
            enabled: dictationService.hasLastRecording && !card.busy
            onClicked: card.saveRecording()
        }
    }
    Label {
        objectName: "savedRecordingNote"
        visible: card.savedPath !== ""
        text: "✓ " + qsTr("Saved to %1").arg(card.savedPath)
        textFormat: Text.PlainText
        color: card.colors.accent
        wrapMode: Text.WrapAnywhere
        Layout.fillWidth: true
    }

    InlineMessage {
        objectName: "fileActionFailure"
        closeName: "fileActionFailureClose"
        visible: text !== "" && card.inbox.actionFailureOrigin === "files"
        colors: card.colors
        text: card.inbox.actionFailure
        hint: card.inbox.actionFailureHint
        onDismissed: card.inbox.actionFailure = ""
    }

    FileDialog {
        id: saveDialog
        title: qsTr("Save recording")
        fileMode: FileDialog.SaveFile
        nameFilters: settingsService.recordingFormat === "wav"
                     ? [qsTr("WAV audio (*.wav)"), qsTr("Ogg Opus audio (*.ogg)")]
                     : [qsTr("Ogg Opus audio (*.ogg)"), qsTr("WAV audio (*.wav)")]
        // A name typed with the other format's extension is saved in that format.
        onAccepted: {
            const path = decodeURIComponent(selectedFile.toString())
            card.save(path, /\.wav$/i.test(path) ? "wav"
                            : /\.ogg$/i.test(path) ? "ogg" : settingsService.recordingFormat)
        }
    }
}
