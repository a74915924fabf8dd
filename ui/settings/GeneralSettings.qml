import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on the application as a whole: its language, its look, its
// notifications and whether it starts at login.
SettingsSection {
    id: section

    required property Features features

    objectName: "generalSection"
    title: qsTr("General")

    SettingRow {
        colors: section.colors
        available: section.features.interfaceLanguage
        title: qsTr("Interface language")
        description: qsTr("Takes effect at once.")
        ChoiceBox {
            objectName: "languageChoice"
            choices: settingsService.choices("language")
            value: settingsService.language
            onChosen: choice => settingsService.language = choice
        }
    }
    SettingRow {
        colors: section.colors
        available: section.features.appearance
        title: qsTr("Appearance")
        ChoiceBox {
            objectName: "themeChoice"
            choices: settingsService.choices("theme")
            value: settingsService.theme
            onChosen: choice => settingsService.theme = choice
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Notifications")
        description: qsTr("Tell me when a transcription is ready or something goes wrong while the window is in the background.")
        Switch {
            objectName: "notificationsSwitch"
            checked: settingsService.notificationsEnabled
            onToggled: settingsService.notificationsEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Start Dikto at login")
        description: autostart.error !== "" ? autostart.error
                     : trayAvailable ? qsTr("Start in the tray when you log in, ready for the shortcut.")
                     : qsTr("Start in the background when you log in, ready for the shortcut.")
        Switch {
            objectName: "autostartSwitch"
            checked: autostart.enabled
            onToggled: autostart.enabled = checked
        }
    }
}
