// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// The speech models Dikto can use, grouped by language: download, cancel and remove, with the
// graphics card panel on top.
Flickable {
    id: page

    required property var colors

    // The controller's rows cut into runs of one group each, in the controller's order.
    readonly property var groups: {
        const runs = []
        for (const row of modelsController.rows) {
            if (runs.length === 0 || runs[runs.length - 1].code !== row.group)
                runs.push({ code: row.group, rows: [] })
            runs[runs.length - 1].rows.push(row)
        }
        return runs
    }

    function groupTitle(code) {
        switch (code) {
        case "sv": return qsTr("Swedish")
        case "en": return qsTr("English")
        case "multi": return qsTr("Many languages")
        }
        const name = Qt.locale(code).nativeLanguageName
        return name !== "" ? name : code
    }

    function currentRow(modelId) {
        return modelsController.rows.find(row => row.id === modelId)
    }

    objectName: "modelsPage"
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
            text: qsTr("Models")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Label {
                text: qsTr("Speech models recognise what you say on this computer. Larger models are "
                           + "more accurate but need more memory and time. A downloaded model is used "
                           + "for every dictation language it covers that has no model yet.")
                wrapMode: Text.WordWrap
                color: page.colors.textMuted
                Layout.fillWidth: true
            }
            Button {
                objectName: "runSetupGuide"
                text: qsTr("Run the setup guide")
                onClicked: settingsService.onboardingDone = false
            }
        }

        LanguageModelsCard { colors: page.colors }

        AccelerationPanel { colors: page.colors }

        Repeater {
            model: page.groups

            delegate: Card {
                id: group
                required property var modelData

                objectName: "modelGroup_" + modelData.code
                colors: page.colors

                Label {
                    text: page.groupTitle(group.modelData.code)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: page.colors.text
                }

                Repeater {
                    model: group.modelData.rows

                    delegate: Column {
                        id: slot
                        required property var modelData
                        required property int index

                        spacing: 12
                        Layout.fillWidth: true

                        Rectangle {
                            visible: slot.index > 0
                            color: page.colors.border
                            width: parent.width
                            height: 1
                        }
                        ModelRow {
                            id: modelRow
                            width: parent.width
                            colors: page.colors
                            row: slot.modelData
                            onRemoveRequested: (modelId, name) => removeDialog.ask(modelId, name)

                            Connections {
                                target: modelsController
                                function onProgressChanged(modelId) {
                                    if (modelId === modelRow.row.id)
                                        modelRow.row = page.currentRow(modelId) || modelRow.row
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: removeDialog

        property string modelId: ""
        property string modelName: ""

        function ask(id, name) {
            modelId = id
            modelName = name
            open()
        }

        objectName: "removeDialog"
        colors: page.colors
        title: qsTr("Remove %1?").arg(modelName)
        text: qsTr("Its files are deleted from this computer. You can download it again later.")
        confirmText: qsTr("Remove")
        cancelText: qsTr("Keep")
        confirmName: "confirmRemove"
        onAccepted: modelsController.remove(modelId)
    }
}
