import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"
import "../formats.js" as Formats

// The Settings page's section on correcting each dictation with a language model.
SettingsSection {
    id: section

    required property Features features

    objectName: "proofreadingSection"
    available: section.features.proofreading
    title: qsTr("Proofreading")
    summary: qsTr("Corrects each dictation with a language model before it is delivered.")

    SettingRow {
        colors: section.colors
        objectName: "autoProofreadRow"
        title: qsTr("Proofread every dictation")
        description: qsTr("Corrects the text with a language model before it is delivered. It waits at most %1 s plus %2 s per 100 characters for the answer, then delivers the text as spoken.")
            .arg(Formats.decimal(finalizationPipeline.deadlineBaseSeconds, 0))
            .arg(Formats.decimal(finalizationPipeline.deadlineSecondsPer100Characters, 0))
        ChoiceBox {
            objectName: "autoProofreadChoice"
            choices: settingsService.choices("auto_proofread_mode")
            value: settingsService.autoProofreadMode
            onChosen: choice => settingsService.autoProofreadMode = choice
        }
    }
    SettingRow {
        colors: section.colors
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
        colors: section.colors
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
        colors: section.colors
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
        colors: section.colors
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
                color: section.colors.text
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
            color: section.colors.textMuted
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
                color: section.colors.window
                border.color: section.colors.border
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
                            // The level's name is looked up here, not taken from the list read
                            // before a change of language.
                            text: qsTr("Built-in instructions: %1")
                                  .arg(levelChoice ? qsTranslate(levelChoice.context, levelChoice.source)
                                                   : settingsService.autoProofreadLevel)
                            color: section.colors.textMuted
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
                            color: section.colors.text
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
