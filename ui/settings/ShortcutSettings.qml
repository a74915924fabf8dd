import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on the keys that start and stop dictation from any application,
// and on how they reach Dikto on this desktop.
SettingsSection {
    id: section

    required property Features features
    property bool onMac: false
    property bool onLinux: false
    property bool showsMacPermissions: false

    objectName: "shortcutsSection"
    available: section.features.globalShortcuts
    title: qsTr("Shortcuts")
    summary: qsTr("Start and stop dictation with your own keys from any application. Until then, bind dikto --toggle to a shortcut in your desktop's keyboard settings.")

    SettingRow {
        colors: section.colors
        title: qsTr("Global shortcuts")
        description: qsTr("Start and stop dictation from any application.")
        Switch {
            objectName: "hotkeysSwitch"
            checked: settingsService.hotkeysEnabled
            onToggled: settingsService.hotkeysEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.hotkeysEnabled
        title: qsTr("Start or stop dictation")
        description: qsTr("Click, then press the keys.")
        ShortcutRecorder {
            objectName: "hotkeyToggleRecorder"
            value: settingsService.hotkeyToggle
            onCommitted: combo => settingsService.hotkeyToggle = combo
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.hotkeysEnabled
        title: qsTr("Push to talk")
        description: qsTr("Listens while the keys are held down.")
        ShortcutRecorder {
            objectName: "hotkeyPttRecorder"
            value: settingsService.hotkeyPtt
            onCommitted: combo => settingsService.hotkeyPtt = combo
        }
    }
    SettingRow {
        visible: section.onLinux
        colors: section.colors
        enabled: settingsService.hotkeysEnabled
        title: qsTr("Double-tap a modifier key")
        description: qsTr("Works on every desktop, but reads the keyboard directly. Asks first.")
        RowLayout {
            spacing: 8
            ChoiceBox {
                objectName: "evdevModifierChoice"
                implicitWidth: 120
                enabled: settingsService.evdevEnabled
                choices: settingsService.choices("evdev_modifier")
                value: settingsService.evdevModifier
                onChosen: choice => settingsService.evdevModifier = choice
            }
            Switch {
                objectName: "evdevSwitch"
                checked: settingsService.evdevEnabled
                onToggled: {
                    if (checked) {
                        // Only the consent dialog turns it on.
                        checked = Qt.binding(() => settingsService.evdevEnabled)
                        evdevConsent.open()
                    } else {
                        settingsService.evdevEnabled = false
                    }
                }
            }
        }
    }
    SettingRow {
        visible: section.onMac
        colors: section.colors
        enabled: settingsService.hotkeysEnabled
        title: qsTr("Double-tap Command")
        Switch {
            objectName: "macosDoubleTapSwitch"
            checked: settingsService.macosDoubleTapEnabled
            onToggled: settingsService.macosDoubleTapEnabled = checked
        }
    }
    SettingRow {
        visible: section.onMac
        colors: section.colors
        enabled: settingsService.hotkeysEnabled
        title: qsTr("Fallback shortcut")
        CommitField {
            objectName: "macosFallbackHotkeyField"
            value: settingsService.macosFallbackHotkey
            onCommitted: text => settingsService.macosFallbackHotkey = text
        }
    }

    PermissionRow {
        objectName: "inputMonitoringPermission"
        visible: section.showsMacPermissions
        colors: section.colors
        title: qsTr("Input Monitoring")
        description: qsTr("Lets Dikto notice the Command double tap and the fallback shortcut in other applications.")
        status: hotkeyManager.statusList.find(status => status.id === "macos")
        onRequested: hotkeyManager.requestMacOSInputMonitoring()
        onSettingsOpened: hotkeyManager.openMacOSInputMonitoringSettings()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Label {
            text: qsTr("How shortcuts reach Dikto")
            font.weight: Font.DemiBold
            color: section.colors.text
            Layout.fillWidth: true
        }
        Button {
            objectName: "hotkeysRecheckButton"
            text: qsTr("Check again")
            enabled: settingsService.hotkeysEnabled
            onClicked: hotkeyManager.restart()
        }
    }
    BackendStatusList {
        objectName: "hotkeyStatusList"
        colors: section.colors
        statuses: hotkeyManager.statusList
        Layout.fillWidth: true
    }
    Label {
        objectName: "hotkeyFallbackNote"
        visible: !hotkeyManager.statusList.some(status => status.active === "yes")
        text: settingsService.hotkeysEnabled
              ? qsTr("None of these works here yet. Until one does, bind the command dikto --toggle to a shortcut in your desktop's keyboard settings.")
              : qsTr("Global shortcuts are off. The command dikto --toggle still starts and stops dictation, for example from a desktop shortcut.")
        color: section.colors.textMuted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    ConfirmDialog {
        id: evdevConsent

        objectName: "evdevConsentDialog"
        colors: section.colors
        title: qsTr("Let Dikto read the keyboard?")
        text: qsTr("To notice a double tap anywhere, Dikto reads the keyboard devices of this computer directly. It can then see every key you press, in every application, passwords included. Dikto only looks for the double tap and neither keeps nor sends any key.\n\nThis needs your account in the input group, which lets every program you run read the keyboard too:\nsudo usermod -aG input $USER\nthen log out and in again.")
        confirmText: qsTr("Allow")
        confirmName: "evdevConsentAllow"
        onAccepted: settingsService.evdevEnabled = true
    }
}
