// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../formats.js" as Formats

// What the speech and proofreading services were used for, day by day, with what it cost or
// would cost at the published prices, in the chosen currency.
ThemedDialog {
    id: dialog

    readonly property var controller: usageController
    readonly property var rows: controller.rows
    readonly property bool inUsd: settingsService.displayCurrency === "USD"
    // Column widths of the table, shared by its header and its rows.
    readonly property var columns: [96, 0, 0, 64, 64, 80, 110]
    // The problem the user closed; a different one shows again.
    property string dismissedProblem: ""

    function serviceName(provider) {
        return provider === "local" ? qsTr("This computer") : provider
    }

    objectName: "usageDialog"
    title: qsTr("Usage and costs")
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent.width - 48, 860)
    height: Math.min(parent.height - 48, 620)
    modal: true
    padding: 20
    topPadding: 12

    onAboutToShow: controller.refresh()

    background: Rectangle {
        radius: 12
        color: dialog.colors.surfaceElevated
        border.color: dialog.colors.border
    }
    Overlay.modal: Rectangle { color: dialog.colors.scrim }

    header: Label {
        text: dialog.title
        padding: 20
        bottomPadding: 0
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: dialog.colors.text
        elide: Text.ElideRight
    }

    component Cell: Label {
        property int column: 0
        property bool numeric: false
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: dialog.colors.text
        horizontalAlignment: numeric ? Text.AlignRight : Text.AlignLeft
        // The flexible columns share the spare width equally, whatever their texts.
        Layout.preferredWidth: dialog.columns[column] > 0 ? dialog.columns[column] : 100
        Layout.minimumWidth: dialog.columns[column] > 0 ? dialog.columns[column] : 40
        Layout.fillWidth: dialog.columns[column] === 0
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        InlineMessage {
            objectName: "usageProblem"
            visible: dialog.controller.problem !== ""
                     && dialog.controller.problem !== dialog.dismissedProblem
            colors: dialog.colors
            text: dialog.controller.problem
            hint: dialog.controller.problemHint
            onDismissed: dialog.dismissedProblem = dialog.controller.problem
        }

        Label {
            objectName: "usageTrackingOff"
            visible: dialog.controller.available && !settingsService.usageTrackingEnabled
            text: qsTr("Usage tracking is off: nothing new is recorded. Turn it on under Settings → Usage.")
            wrapMode: Text.WordWrap
            color: dialog.colors.textMuted
            Layout.fillWidth: true
        }

        Rectangle {
            color: dialog.colors.surface
            border.color: dialog.colors.border
            radius: 8
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0

                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Layout.margins: 10
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12

                    Cell { column: 0; text: qsTr("Day"); font.weight: Font.DemiBold }
                    Cell { column: 1; text: qsTr("Service"); font.weight: Font.DemiBold }
                    Cell { column: 2; text: qsTr("Model"); font.weight: Font.DemiBold }
                    Cell { column: 3; numeric: true; text: qsTr("Requests"); font.weight: Font.DemiBold }
                    Cell { column: 4; numeric: true; text: qsTr("Minutes"); font.weight: Font.DemiBold }
                    Cell { column: 5; numeric: true; text: qsTr("Tokens"); font.weight: Font.DemiBold }
                    Cell { column: 6; numeric: true; text: qsTr("Cost"); font.weight: Font.DemiBold }
                }
                Rectangle {
                    color: dialog.colors.border
                    implicitHeight: 1
                    Layout.fillWidth: true
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Label {
                        objectName: "usageEmptyLabel"
                        visible: dialog.rows.length === 0 && dialog.controller.problem === ""
                        anchors.centerIn: parent
                        text: qsTr("Nothing has been recorded yet.")
                        color: dialog.colors.textMuted
                    }

                    ListView {
                        objectName: "usageList"
                        anchors.fill: parent
                        clip: true
                        model: dialog.rows
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        delegate: RowLayout {
                            required property var modelData
                            required property int index

                            objectName: "usageRow_" + index
                            width: ListView.view.width - 24
                            x: 12
                            height: 32
                            spacing: 12

                            Cell { column: 0; text: modelData.day }
                            Cell { column: 1; text: dialog.serviceName(modelData.provider) }
                            Cell { column: 2; text: modelData.model; color: dialog.colors.textMuted }
                            Cell { column: 3; numeric: true; text: modelData.events }
                            Cell { column: 4; numeric: true; text: Formats.decimal(modelData.minutes, 1) }
                            Cell { column: 5; numeric: true; text: modelData.tokens }
                            Cell {
                                objectName: "usageRowCost"
                                column: 6
                                numeric: true
                                text: modelData.cost === "" ? "–"
                                      : modelData.exact ? modelData.cost : "≈ " + modelData.cost
                                color: modelData.cost === "" ? dialog.colors.textMuted : dialog.colors.text
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            Label {
                objectName: "usageTotal"
                readonly property bool missingRate: dialog.controller.totalText === ""
                                                    && !dialog.controller.ratesUpdating
                // A record that cannot be read has no total: the problem above says why.
                opacity: dialog.controller.problem === "" ? 1 : 0
                text: dialog.controller.totalText !== ""
                      ? qsTr("Total: %1").arg(dialog.controller.totalText)
                      : dialog.controller.ratesUpdating
                        ? qsTr("Total: updating exchange rates…")
                        : qsTr("Total: no exchange rate for %1 could be had; try again later or choose USD.")
                          .arg(settingsService.displayCurrency)
                textFormat: Text.PlainText
                font.weight: Font.DemiBold
                color: missingRate ? dialog.colors.danger : dialog.colors.text
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            Label {
                text: qsTr("Show costs in")
                color: dialog.colors.text
            }
            ChoiceBox {
                objectName: "usageCurrencyChoice"
                implicitWidth: 110
                choices: settingsService.choices("display_currency")
                value: settingsService.displayCurrency
                onChosen: choice => settingsService.displayCurrency = choice
            }
        }

        Label {
            objectName: "usageRateNote"
            visible: !dialog.inUsd
            text: (dialog.controller.ratesUpdating ? qsTr("Updating exchange rates…") + " " : "")
                  + (dialog.controller.rateNote !== ""
                   ? qsTr("Exchange rates of %1.").arg(dialog.controller.rateNote) + " " : "")
                  + qsTr("Rates by <a href=\"%1\">Exchange Rate API</a> and the European Central Bank.")
                    .arg(dialog.controller.attributionUrl)
            textFormat: Text.StyledText
            linkColor: dialog.colors.accent
            color: dialog.colors.textMuted
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            onLinkActivated: link => Qt.openUrlExternally(link)
        }

        Label {
            objectName: "usagePricingNote"
            text: (dialog.controller.pricingSnapshot !== ""
                   ? qsTr("Amounts marked ≈ are estimates from published prices as of %1.").arg(dialog.controller.pricingSnapshot) + " "
                   : "")
                  + dialog.controller.pricingDisclaimer
            textFormat: Text.PlainText
            color: dialog.colors.textMuted
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        padding: 16
        topPadding: 0
        background: null
        Button {
            objectName: "usagePurgeButton"
            text: qsTr("Delete records…")
            enabled: dialog.controller.available && dialog.rows.length > 0
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: purgeConfirm.open()
        }
        Button {
            objectName: "usageCloseButton"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    ConfirmDialog {
        id: purgeConfirm

        objectName: "usagePurgeDialog"
        colors: dialog.colors
        title: qsTr("Delete all usage records?")
        text: qsTr("Every recorded request is deleted from this computer. This cannot be undone.")
        confirmText: qsTr("Delete all")
        confirmName: "usagePurgeConfirm"
        onAccepted: dialog.controller.purge()
    }
}
