import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// The Settings page's section on where a finished dictation goes and how it is pasted.
SettingsSection {
    id: section

    property bool onMac: false
    property bool onWindows: false
    property bool onLinux: false

    objectName: "outputSection"
    title: qsTr("Output")

    SettingRow {
        colors: section.colors
        title: qsTr("Deliver the text")
        ChoiceBox {
            objectName: "outputModeChoice"
            choices: settingsService.choices("output_mode")
            value: settingsService.outputMode
            onChosen: choice => settingsService.outputMode = choice
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Always copy to the clipboard")
        Switch {
            objectName: "autoCopySwitch"
            checked: settingsService.autoCopy
            onToggled: settingsService.autoCopy = checked
        }
    }
    SettingRow {
        visible: section.onMac || section.onWindows
        colors: section.colors
        title: qsTr("Paste automatically")
        description: qsTr("Paste into the active application with a simulated keystroke.")
        Switch {
            objectName: "autoPasteSwitch"
            checked: settingsService.autoPaste
            onToggled: settingsService.autoPaste = checked
        }
    }
    SettingRow {
        visible: section.onLinux
        colors: section.colors
        title: qsTr("Paste key")
        description: qsTr("The keys Dikto presses when it pastes a long text, and names when the text waits on the clipboard. Automatic presses Ctrl+Shift+V in terminal windows on X11 and Ctrl+V elsewhere.")
        ChoiceBox {
            objectName: "pasteKeyChoice"
            choices: settingsService.choices("paste_key")
            value: settingsService.pasteKey
            onChosen: choice => settingsService.pasteKey = choice
        }
    }
}
