import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on what is dictated and which recognition turns it into text.
SettingsSection {
    id: section

    required property Features features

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

    objectName: "dictationSection"
    title: qsTr("Dictation")

    SettingRow {
        colors: section.colors
        title: qsTr("Dictation language")
        ChoiceBox {
            objectName: "activeLanguageChoice"
            choices: settingsService.choices("active_language")
            value: settingsService.activeLanguage
            onChosen: choice => settingsService.activeLanguage = choice
        }
    }
    SettingRow {
        colors: section.colors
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
        colors: section.colors
        title: qsTr("Speech recognition")
        description: section.features.cloudEngines.length > 0
                     ? qsTr("Local recognition keeps your voice on this computer. A cloud service needs its API key, which is kept in your system keyring.")
                     : qsTr("Recognition runs on this computer, so your voice stays here.")
        ChoiceBox {
            objectName: "engineChoice"
            choices: settingsService.choices("engine").map(choice => ({
                value: choice.value,
                text: choice.text,
                source: choice.source,
                context: choice.context,
                available: section.canTranscribe(choice.value)
            }))
            value: settingsService.engine
            onChosen: choice => settingsService.engine = choice
        }
    }
    Rectangle {
        objectName: "engineKeyHint"
        visible: section.engineLacksKey
        Layout.fillWidth: true
        implicitHeight: Math.max(engineKeyHintText.implicitHeight,
                                 openCloudProvidersButton.implicitHeight) + 16
        radius: 8
        color: Qt.alpha(section.colors.danger, 0.1)
        border.color: Qt.alpha(section.colors.danger, 0.4)

        Label {
            id: engineKeyHintText
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: openCloudProvidersButton.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("No API key stored — add one under Cloud providers.")
            color: section.colors.danger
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
        colors: section.colors
        title: qsTr("Live preview")
        description: qsTr("Show the text while it is being transcribed.")
        Switch {
            objectName: "streamingSwitch"
            checked: settingsService.transcriptionMode === "streaming"
            onToggled: settingsService.transcriptionMode = checked ? "streaming" : "batch"
        }
    }
    // Shown once recognition can run on a graphics card; until then there is nothing to choose.
    SettingRow {
        visible: section.features.computeDevice
        colors: section.colors
        title: qsTr("Compute device")
        description: qsTr("Used by the local recognition.")
        ChoiceBox {
            objectName: "sttDeviceChoice"
            choices: settingsService.choices("stt_device")
            value: settingsService.sttDevice
            onChosen: choice => settingsService.sttDevice = choice
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Free the model's memory")
        description: qsTr("Unloads the local speech model when you have not dictated for a while. The next dictation loads it again while you speak.")
        ChoiceBox {
            objectName: "modelUnloadChoice"
            choices: settingsService.choices("model_unload_after")
            value: settingsService.modelUnloadAfter
            onChosen: choice => settingsService.modelUnloadAfter = choice
        }
    }
}
