import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// The Settings page's section on the microphone and what happens to what it hears.
SettingsSection {
    id: section

    objectName: "audioSection"
    title: qsTr("Audio")

    SettingRow {
        colors: section.colors
        title: qsTr("Microphone")
        description: qsTr("The input device's name, or default for the system's choice.")
        CommitField {
            objectName: "audioDeviceField"
            placeholderText: "default"
            value: settingsService.audioDevice
            onCommitted: text => settingsService.audioDevice = text
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Detect speech")
        description: qsTr("Needed to stop listening on silence and to transcribe during pauses.")
        Switch {
            objectName: "vadSwitch"
            checked: settingsService.vadEnabled
            onToggled: settingsService.vadEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.vadEnabled
        title: qsTr("Stop after silence")
        description: qsTr("Ends the recording after this much silence following speech.")
        SpinBox {
            objectName: "silenceSpin"
            from: 0
            to: 600
            stepSize: 5
            value: Math.round(Math.max(0, settingsService.silenceAutostopSeconds) * 10)
            readonly property string offText: qsTr("Off")
            readonly property string secondsText: qsTr("%1 s")
            function format(tenths, locale) {
                return tenths === 0 ? offText
                                    : secondsText.arg(Number(tenths / 10).toLocaleString(locale, "f", 1))
            }
            textFromValue: (tenths, locale) => format(tenths, locale)
            // The shown text is made again when the locale changes, which the shell does
            // after a switch of the interface language.
            locale: Qt.locale(Qt.uiLanguage)
            onValueModified: settingsService.silenceAutostopSeconds = value / 10
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.vadEnabled
        title: qsTr("Transcribe during pauses")
        description: qsTr("Local models work on the text while you pause, so it is ready sooner when you stop.")
        Switch {
            objectName: "decodeWhileSpeakingSwitch"
            checked: settingsService.decodeWhileSpeaking
            onToggled: settingsService.decodeWhileSpeaking = checked
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Sound cues")
        description: qsTr("Play a sound when listening starts and stops.")
        Switch {
            objectName: "soundCuesSwitch"
            checked: settingsService.soundCues
            onToggled: settingsService.soundCues = checked
        }
    }
}
