import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import ".."
import "../components"
import "../settings"

// Every setting a user changes by hand, grouped as they would look for it. Each control writes
// its property of settingsService, which validates, saves and announces the change. Settings of
// features this version does not have yet are marked as such (see Features.qml).
Flickable {
    id: page

    required property var colors

    readonly property bool onMac: Qt.platform.os === "osx"
    readonly property bool onWindows: Qt.platform.os === "windows"
    readonly property bool onLinux: Qt.platform.os === "linux"
    // Set by the shell from the platform it was built for, so that the macOS permission rows
    // follow the build and not merely the system the window runs on.
    readonly property bool showsMacPermissions: typeof platformName !== "undefined"
                                                && platformName === "macos"
    readonly property Features features: Features {}

    // A cloud engine is chosen whose provider has no key stored, so dictation would fail.
    readonly property bool engineLacksKey: {
        if (typeof cloudProviders === "undefined" || settingsService.engine === "local")
            return false
        const provider = cloudProviders.providers.find(row => row.id === settingsService.engine)
        return provider !== undefined && !provider.hasKey
    }

    function canTranscribe(engine) {
        return engine === "local" || features.cloudEngines.includes(engine)
    }

    objectName: "settingsPage"
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Label {
            text: qsTr("Settings")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        SettingsSection {
            objectName: "generalSection"
            colors: page.colors
            title: qsTr("General")

            SettingRow {
                colors: page.colors
                available: page.features.interfaceLanguage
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
                colors: page.colors
                available: page.features.appearance
                title: qsTr("Appearance")
                ChoiceBox {
                    objectName: "themeChoice"
                    choices: settingsService.choices("theme")
                    value: settingsService.theme
                    onChosen: choice => settingsService.theme = choice
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Notifications")
                description: qsTr("Tell me when a transcription is ready or something goes wrong while the window is in the background.")
                Switch {
                    objectName: "notificationsSwitch"
                    checked: settingsService.notificationsEnabled
                    onToggled: settingsService.notificationsEnabled = checked
                }
            }
            SettingRow {
                colors: page.colors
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

        SettingsSection {
            objectName: "dictationSection"
            colors: page.colors
            title: qsTr("Dictation")

            SettingRow {
                colors: page.colors
                title: qsTr("Dictation language")
                ChoiceBox {
                    objectName: "activeLanguageChoice"
                    choices: settingsService.choices("active_language")
                    value: settingsService.activeLanguage
                    onChosen: choice => settingsService.activeLanguage = choice
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Force a transcription language")
                description: qsTr("A language code such as de, or auto to follow the dictation language.")
                CommitField {
                    objectName: "languageHintField"
                    placeholderText: "auto"
                    value: settingsService.languageHint
                    onCommitted: text => settingsService.languageHint = text
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Speech recognition")
                description: page.features.cloudEngines.length > 0
                             ? qsTr("Local recognition keeps your voice on this computer. A cloud service needs its API key, which is kept in your system keyring.")
                             : qsTr("Recognition runs on this computer, so your voice stays here.")
                ChoiceBox {
                    objectName: "engineChoice"
                    choices: settingsService.choices("engine").map(choice => ({
                        value: choice.value,
                        text: choice.text,
                        source: choice.source,
                        context: choice.context,
                        available: page.canTranscribe(choice.value)
                    }))
                    value: settingsService.engine
                    onChosen: choice => settingsService.engine = choice
                }
            }
            Rectangle {
                objectName: "engineKeyHint"
                visible: page.engineLacksKey
                Layout.fillWidth: true
                implicitHeight: Math.max(engineKeyHintText.implicitHeight,
                                         openCloudProvidersButton.implicitHeight) + 16
                radius: 8
                color: Qt.alpha(page.colors.danger, 0.1)
                border.color: Qt.alpha(page.colors.danger, 0.4)

                Label {
                    id: engineKeyHintText
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.right: openCloudProvidersButton.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("No API key stored — add one under Cloud providers.")
                    color: page.colors.danger
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Button {
                    id: openCloudProvidersButton
                    objectName: "openCloudProvidersButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Open Cloud providers")
                    onClicked: ApplicationWindow.window.showPage("pages/CloudProvidersPage.qml")
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Live preview")
                description: qsTr("Show the text while it is being transcribed.")
                Switch {
                    objectName: "streamingSwitch"
                    checked: settingsService.transcriptionMode === "streaming"
                    onToggled: settingsService.transcriptionMode = checked ? "streaming" : "batch"
                }
            }
            SettingRow {
                colors: page.colors
                available: page.features.computeDevice
                title: qsTr("Compute device")
                description: qsTr("Used by the local recognition.")
                ChoiceBox {
                    objectName: "sttDeviceChoice"
                    choices: settingsService.choices("stt_device")
                    value: settingsService.sttDevice
                    onChosen: choice => settingsService.sttDevice = choice
                }
            }
        }

        AudioSettings {
            colors: page.colors
        }

        OutputSettings {
            colors: page.colors
            onMac: page.onMac
            onWindows: page.onWindows
            onLinux: page.onLinux
        }

        SettingsSection {
            objectName: "shortcutsSection"
            colors: page.colors
            available: page.features.globalShortcuts
            title: qsTr("Shortcuts")
            summary: qsTr("Start and stop dictation with your own keys from any application. Until then, bind dikto --toggle to a shortcut in your desktop's keyboard settings.")

            SettingRow {
                colors: page.colors
                title: qsTr("Global shortcuts")
                description: qsTr("Start and stop dictation from any application.")
                Switch {
                    objectName: "hotkeysSwitch"
                    checked: settingsService.hotkeysEnabled
                    onToggled: settingsService.hotkeysEnabled = checked
                }
            }
            SettingRow {
                colors: page.colors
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
                colors: page.colors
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
                visible: page.onLinux
                colors: page.colors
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
                visible: page.onMac
                colors: page.colors
                enabled: settingsService.hotkeysEnabled
                title: qsTr("Double-tap Command")
                Switch {
                    objectName: "macosDoubleTapSwitch"
                    checked: settingsService.macosDoubleTapEnabled
                    onToggled: settingsService.macosDoubleTapEnabled = checked
                }
            }
            SettingRow {
                visible: page.onMac
                colors: page.colors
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
                visible: page.showsMacPermissions
                colors: page.colors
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
                    color: page.colors.text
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
                colors: page.colors
                statuses: hotkeyManager.statusList
                Layout.fillWidth: true
            }
            Label {
                objectName: "hotkeyFallbackNote"
                visible: !hotkeyManager.statusList.some(status => status.active === "yes")
                text: settingsService.hotkeysEnabled
                      ? qsTr("None of these works here yet. Until one does, bind the command dikto --toggle to a shortcut in your desktop's keyboard settings.")
                      : qsTr("Global shortcuts are off. The command dikto --toggle still starts and stops dictation, for example from a desktop shortcut.")
                color: page.colors.textMuted
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }

        SettingsSection {
            objectName: "proofreadingSection"
            colors: page.colors
            available: page.features.proofreading
            title: qsTr("Proofreading")
            summary: qsTr("Corrects each dictation with a language model before it is delivered.")

            SettingRow {
                colors: page.colors
                title: qsTr("Proofread every dictation")
                description: qsTr("Corrects the text with a language model before it is delivered.")
                ChoiceBox {
                    objectName: "autoProofreadChoice"
                    choices: settingsService.choices("auto_proofread_mode")
                    value: settingsService.autoProofreadMode
                    onChosen: choice => settingsService.autoProofreadMode = choice
                }
            }
            SettingRow {
                colors: page.colors
                enabled: settingsService.autoProofreadEnabled
                title: qsTr("How much to change")
                ChoiceBox {
                    objectName: "proofreadLevelChoice"
                    choices: settingsService.choices("proofread_auto_level")
                    value: settingsService.autoProofreadLevel
                    onChosen: choice => settingsService.autoProofreadLevel = choice
                }
            }
            SettingRow {
                colors: page.colors
                enabled: settingsService.autoProofreadMode === "cloud"
                title: qsTr("Proofreading service")
                ChoiceBox {
                    objectName: "proofreadProviderChoice"
                    choices: proofreadController.providers
                        .filter(provider => !provider.local)
                        .map(provider => ({ value: provider.id, text: provider.name }))
                    value: settingsService.proofreadCloudProvider
                    onChosen: choice => settingsService.proofreadCloudProvider = choice
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Cloud proofreading model")
                description: qsTr("Leave empty for the service's default.")
                CommitField {
                    objectName: "proofreadModelField"
                    placeholderText: qsTr("Default")
                    value: settingsService.proofreadModel
                    onCommitted: text => settingsService.proofreadModel = text
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Local proofreading model")
                description: qsTr("An Ollama model name; leave empty for the default.")
                CommitField {
                    objectName: "proofreadLocalModelField"
                    placeholderText: qsTr("Default")
                    value: settingsService.proofreadLocalModel
                    onCommitted: text => settingsService.proofreadLocalModel = text
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6

                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Your own proofreading instructions")
                        color: page.colors.text
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "proofreadUseBuiltInButton"
                        text: qsTr("Use built-in")
                        flat: true
                        enabled: customPromptArea.text !== "" || settingsService.proofreadCustomPrompt !== ""
                        onClicked: {
                            customPromptArea.clear()
                            settingsService.proofreadCustomPrompt = ""
                        }
                    }
                }
                Label {
                    text: qsTr("When filled in, used instead of the built-in instructions for every level, by hand and automatic.")
                    color: page.colors.textMuted
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                GridLayout {
                    id: promptGrid
                    // Side by side unless that leaves either too narrow.
                    columns: promptGrid.width >= 560 ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 12
                    Layout.fillWidth: true

                    TextArea {
                        id: customPromptArea
                        objectName: "proofreadCustomPromptArea"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        Layout.minimumHeight: 120
                        wrapMode: TextEdit.Wrap
                        placeholderText: qsTr("For example: Keep my dialect words as they are.")
                        text: settingsService.proofreadCustomPrompt
                        background: Rectangle {
                            color: customPromptArea.palette.base
                            border.color: customPromptArea.activeFocus ? customPromptArea.palette.highlight
                                                                       : customPromptArea.palette.mid
                            radius: 2
                        }
                        // Saved once when the field is left, not for every keystroke.
                        onActiveFocusChanged: {
                            if (!activeFocus && text !== settingsService.proofreadCustomPrompt)
                                settingsService.proofreadCustomPrompt = text
                        }
                    }
                    Rectangle {
                        objectName: "proofreadBuiltInPrompt"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: Math.min(builtInColumn.implicitHeight + 20, 220)
                        radius: 6
                        color: page.colors.window
                        border.color: page.colors.border
                        opacity: settingsService.proofreadCustomPrompt === "" ? 1 : 0.6
                        clip: true

                        ScrollView {
                            anchors.fill: parent
                            anchors.margins: 10
                            contentWidth: availableWidth

                            ColumnLayout {
                                id: builtInColumn
                                width: parent.width
                                spacing: 4
                                Label {
                                    readonly property var levelChoice: settingsService.choices("proofread_auto_level")
                                        .find(choice => choice.value === settingsService.autoProofreadLevel)
                                    text: qsTr("Built-in instructions: %1")
                                          .arg(levelChoice ? levelChoice.text : settingsService.autoProofreadLevel)
                                    color: page.colors.textMuted
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                    wrapMode: Text.WordWrap
                                    Layout.fillWidth: true
                                }
                                Label {
                                    objectName: "proofreadBuiltInPromptText"
                                    // Also follows the language hint, which decides the prompt's language.
                                    text: (settingsService.languageHint,
                                           proofreadController.promptPreview(settingsService.autoProofreadLevel))
                                    textFormat: Text.PlainText
                                    color: page.colors.text
                                    font.pixelSize: 12
                                    wrapMode: Text.WordWrap
                                    Layout.fillWidth: true
                                }
                            }
                        }
                    }
                }
            }
        }

        SettingsSection {
            objectName: "recordingsSection"
            colors: page.colors
            available: page.features.recordings
            title: qsTr("Recordings")
            summary: qsTr("Saves what you dictated as an audio file.")

            SettingRow {
                colors: page.colors
                title: qsTr("Saving recordings")
                ChoiceBox {
                    objectName: "recordingSaveModeChoice"
                    choices: settingsService.choices("recording_save_mode")
                    value: settingsService.recordingSaveMode
                    onChosen: choice => settingsService.recordingSaveMode = choice
                }
            }
            SettingRow {
                colors: page.colors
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
                colors: page.colors
                title: qsTr("Recording format")
                ChoiceBox {
                    objectName: "recordingFormatChoice"
                    choices: settingsService.choices("recording_format")
                    value: settingsService.recordingFormat
                    onChosen: choice => settingsService.recordingFormat = choice
                }
            }
        }

        SettingsSection {
            objectName: "historySection"
            colors: page.colors
            available: page.features.history || page.features.recentDictations
            title: qsTr("History")
            summary: qsTr("Keeps your dictations on this computer, to find and copy them again.")

            SettingRow {
                colors: page.colors
                available: page.features.history
                title: qsTr("Keep a history of dictations")
                description: qsTr("Stored on this computer only.")
                Switch {
                    objectName: "historySwitch"
                    checked: settingsService.historyEnabled
                    onToggled: settingsService.historyEnabled = checked
                }
            }
            SettingRow {
                colors: page.colors
                enabled: settingsService.historyEnabled
                available: page.features.history
                title: qsTr("Keep history for")
                SpinBox {
                    objectName: "historyRetentionSpin"
                    from: 1
                    to: 3650
                    editable: true
                    value: settingsService.historyRetentionDays
                    readonly property string oneDay: qsTr("1 day")
                    readonly property string manyDays: qsTr("%1 days")
                    function format(days) {
                        return days === 1 ? oneDay : manyDays.arg(days)
                    }
                    textFromValue: (days, locale) => format(days)
                    // The shown text is made again when the locale changes, which the shell does
                    // after a switch of the interface language.
                    locale: Qt.locale(Qt.uiLanguage)
                    valueFromText: (text, locale) => parseInt(text) || 1
                    onValueModified: settingsService.historyRetentionDays = value
                }
            }
            SettingRow {
                colors: page.colors
                available: page.features.recentDictations
                title: qsTr("Remember recent dictations")
                description: qsTr("Kept in memory until Dikto quits, to copy them again.")
                Switch {
                    objectName: "recentSegmentsSwitch"
                    checked: settingsService.recentSegmentsEnabled
                    onToggled: settingsService.recentSegmentsEnabled = checked
                }
            }
            SettingRow {
                colors: page.colors
                enabled: settingsService.recentSegmentsEnabled
                available: page.features.recentDictations
                title: qsTr("How many to remember")
                SpinBox {
                    objectName: "recentSegmentsLimitSpin"
                    readonly property var limits: settingsService.range("recent_segments_limit")
                    from: limits.from
                    to: limits.to
                    value: settingsService.recentSegmentsLimit
                    onValueModified: settingsService.recentSegmentsLimit = value
                }
            }
        }

        SettingsSection {
            objectName: "usageSection"
            colors: page.colors
            available: page.features.usage
            title: qsTr("Usage")
            summary: qsTr("Counts audio time and tokens per cloud service on this computer, with what they cost.")

            SettingRow {
                colors: page.colors
                title: qsTr("Track usage and costs")
                description: qsTr("Counts audio time and tokens per service on this computer.")
                Switch {
                    objectName: "usageTrackingSwitch"
                    checked: settingsService.usageTrackingEnabled
                    onToggled: settingsService.usageTrackingEnabled = checked
                }
            }
            SettingRow {
                colors: page.colors
                enabled: settingsService.usageTrackingEnabled
                title: qsTr("Show costs in")
                ChoiceBox {
                    objectName: "displayCurrencyChoice"
                    implicitWidth: 120
                    choices: settingsService.choices("display_currency")
                    value: settingsService.displayCurrency
                    onChosen: choice => settingsService.displayCurrency = choice
                }
            }
            SettingRow {
                colors: page.colors
                title: qsTr("Recorded usage")
                description: qsTr("Daily totals per service, with costs.")
                Button {
                    objectName: "showUsageButton"
                    text: qsTr("Show usage…")
                    onClicked: usageDialog.open()
                }
            }
        }
    }


    UsageDialog {
        id: usageDialog
        colors: page.colors
    }

    FolderDialog {
        id: folderDialog
        title: qsTr("Folder for recordings")
        onAccepted: settingsService.recordingSaveDir = decodeURIComponent(selectedFolder.toString().replace(/^file:\/\//, ""))
    }

    ConfirmDialog {
        id: evdevConsent

        objectName: "evdevConsentDialog"
        colors: page.colors
        title: qsTr("Let Dikto read the keyboard?")
        text: qsTr("To notice a double tap anywhere, Dikto reads the keyboard devices of this computer directly. It can then see every key you press, in every application, passwords included. Dikto only looks for the double tap and neither keeps nor sends any key.\n\nThis needs your account in the input group, which lets every program you run read the keyboard too:\nsudo usermod -aG input $USER\nthen log out and in again.")
        confirmText: qsTr("Allow")
        confirmName: "evdevConsentAllow"
        onAccepted: settingsService.evdevEnabled = true
    }
}
