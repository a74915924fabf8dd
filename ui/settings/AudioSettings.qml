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
        description: qsTr("The input device Dikto records from.")
        ChoiceBox {
            id: deviceChoice
            objectName: "audioDeviceChoice"
            // The system's choice, the devices found now, and a stored device that is not
            // connected at the moment (kept, so that plugging it in again brings it back).
            choices: {
                const list = [{ value: "default", text: qsTr("System default") }]
                for (const device of micTester.devices) {
                    list.push({ value: device.name,
                                text: device.isDefault ? qsTr("%1 (default)").arg(device.name) : device.name })
                }
                const stored = settingsService.audioDevice
                if (stored !== "" && !list.some(choice => choice.value === stored))
                    list.push({ value: stored, text: qsTr("%1 (not connected)").arg(stored) })
                return list
            }
            value: settingsService.audioDevice === "" ? "default" : settingsService.audioDevice
            onChosen: choice => settingsService.audioDevice = choice
            // A microphone plugged in since shows up when the list opens.
            popup.onAboutToShow: micTester.refresh()
            Component.onCompleted: micTester.refresh()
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
        description: qsTr("Local whisper.cpp models work on the text while you pause, so it is ready sooner when you stop. Other engines transcribe the whole recording at the stop.")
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
