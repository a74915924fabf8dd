import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on keeping what was dictated as an audio file.
SettingsSection {
    id: section

    required property Features features

    objectName: "recordingsSection"
    available: section.features.recordings
    title: qsTr("Recordings")
    summary: qsTr("Saves what you dictated as an audio file.")

    SettingRow {
        colors: section.colors
        title: qsTr("Saving recordings")
        ChoiceBox {
            objectName: "recordingSaveModeChoice"
            choices: settingsService.choices("recording_save_mode")
            value: settingsService.recordingSaveMode
            onChosen: choice => settingsService.recordingSaveMode = choice
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.recordingSaveMode === "folder"
        title: qsTr("Recordings folder")
        RowLayout {
            spacing: 8
            CommitField {
                objectName: "recordingSaveDirField"
                implicitWidth: 180
                placeholderText: qsTr("No folder chosen")
                value: settingsService.recordingSaveDir
                onCommitted: text => settingsService.recordingSaveDir = text
            }
            Button {
                text: qsTr("Choose…")
                onClicked: folderDialog.open()
            }
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Recording format")
        ChoiceBox {
            objectName: "recordingFormatChoice"
            choices: settingsService.choices("recording_format")
            value: settingsService.recordingFormat
            onChosen: choice => settingsService.recordingFormat = choice
        }
    }
    Label {
        objectName: "keptRecordingsNote"
        text: qsTr("Until its text is delivered, every dictation is also kept in %1, readable only by you, so that a crash, a quit or a failed transcription loses nothing. The latest one stays there until the next dictation or until Dikto quits.").arg(dictationService.recordingsFolder)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: section.colors.textMuted
        Layout.fillWidth: true
    }

    FolderDialog {
        id: folderDialog
        title: qsTr("Folder for recordings")
        onAccepted: settingsService.recordingSaveDir = decodeURIComponent(selectedFolder.toString().replace(/^file:\/\//, ""))
    }
}
