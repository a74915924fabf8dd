// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Which installed model serves each dictation language, with a choice among those that can; a
// language without one says so.
Card {
    id: card

    function languageName(code) {
        switch (code) {
        case "sv": return qsTr("Swedish")
        case "en": return qsTr("English")
        }
        return qsTr("Several languages")
    }

    objectName: "languageModelsCard"

    Label {
        text: qsTr("Model for each language")
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: card.colors.text
    }
    Label {
        text: qsTr("The dictation language you choose in the tray or in Settings decides which of these is used.")
        wrapMode: Text.WordWrap
        color: card.colors.textMuted
        Layout.fillWidth: true
    }

    Repeater {
        model: modelsController.languageSlots

        delegate: SettingRow {
            id: slotRow
            required property var modelData

            colors: card.colors
            title: card.languageName(modelData.code)
            description: modelData.choices.length === 0
                         ? qsTr("No installed model knows this language. Download one below.") : ""

            ChoiceBox {
                objectName: "languageModel_" + slotRow.modelData.code
                visible: slotRow.modelData.choices.length > 0
                // A hidden choice leaves the explanation the whole row.
                implicitWidth: visible ? 240 : 0
                choices: slotRow.modelData.choices
                value: slotRow.modelData.modelId
                onChosen: choice => modelsController.assignLanguageModel(slotRow.modelData.code, choice)
            }
        }
    }
}
