// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// The dictations kept on this computer, newest first: search them, copy or delete one, or
// delete them all.
Item {
    id: page

    required property var colors
    readonly property var controller: historyController
    readonly property var rows: controller.rows

    objectName: "historyPage"

    Component.onCompleted: controller.refresh()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            text: qsTr("History")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        Label {
            text: settingsService.historyRetentionDays === 1
                  ? qsTr("Finished dictations are kept on this computer only, for 1 day, and never sent anywhere.")
                  : qsTr("Finished dictations are kept on this computer only, for %1 days, and never sent anywhere.")
                    .arg(settingsService.historyRetentionDays)
            wrapMode: Text.WordWrap
            color: page.colors.textMuted
            Layout.fillWidth: true
        }

        InlineMessage {
            objectName: "historyProblem"
            visible: !page.controller.available
            colors: page.colors
            text: page.controller.problem
            hint: page.controller.problemHint
            onDismissed: visible = false
        }

        InlineMessage {
            objectName: "historyWriteProblem"
            visible: page.controller.writeProblem !== ""
            colors: page.colors
            text: page.controller.writeProblem
        }

        InlineMessage {
            objectName: "historyReadProblem"
            visible: page.controller.available && page.controller.readProblem !== ""
            colors: page.colors
            text: page.controller.readProblem
        }

        Card {
            objectName: "historyOffNotice"
            visible: page.controller.available && !settingsService.historyEnabled
            colors: page.colors

            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                Label {
                    text: qsTr("History is off: new dictations are not kept. Dictations kept earlier stay until you delete them.")
                    wrapMode: Text.WordWrap
                    color: page.colors.text
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "historyTurnOnButton"
                    text: qsTr("Turn on")
                    highlighted: true
                    onClicked: settingsService.historyEnabled = true
                }
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            TextField {
                objectName: "historySearchField"
                placeholderText: qsTr("Search dictations")
                selectByMouse: true
                enabled: page.controller.available
                Layout.fillWidth: true
                onTextChanged: searchDelay.restart()
                Timer {
                    id: searchDelay
                    interval: 200
                    onTriggered: page.controller.filter = parent.text
                }
            }
            Button {
                objectName: "historyPurgeButton"
                text: qsTr("Delete all…")
                enabled: page.controller.available && (page.rows.length > 0 || page.controller.filter !== "")
                onClicked: purgeConfirm.open()
            }
        }

        Rectangle {
            color: page.colors.surface
            border.color: page.colors.border
            radius: 12
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "historyEmptyLabel"
                visible: page.rows.length === 0
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: page.colors.textMuted
                text: page.controller.filter !== ""
                      ? qsTr("No dictation matches “%1”.").arg(page.controller.filter)
                      : settingsService.historyEnabled
                        ? qsTr("Your dictations appear here once you have dictated something.")
                        : qsTr("No dictations are kept.")
            }

            ListView {
                id: list

                objectName: "historyList"
                anchors.fill: parent
                anchors.margins: 1
                model: page.rows
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: ColumnLayout {
                    id: entry

                    required property var modelData
                    required property int index

                    objectName: "historyRow_" + index
                    width: ListView.view.width
                    spacing: 0

                    Rectangle {
                        visible: entry.index > 0
                        color: page.colors.border
                        implicitHeight: 1
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        Layout.margins: 12
                        Layout.leftMargin: 16

                        ColumnLayout {
                            spacing: 4
                            Layout.fillWidth: true

                            Label {
                                objectName: "historyRowDetails"
                                text: entry.modelData.source !== ""
                                      ? qsTr("%1 UTC · %2").arg(entry.modelData.ts).arg(entry.modelData.source)
                                      : qsTr("%1 UTC").arg(entry.modelData.ts)
                                textFormat: Text.PlainText
                                color: page.colors.textMuted
                                font.pixelSize: 12
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "historyRowText"
                                text: entry.modelData.text
                                textFormat: Text.PlainText
                                color: page.colors.text
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                                Layout.fillWidth: true

                                HoverHandler { id: textHover }
                                ToolTip.visible: textHover.hovered && truncated
                                ToolTip.delay: 500
                                ToolTip.text: entry.modelData.text.length > 2000
                                              ? entry.modelData.text.slice(0, 2000) + "…"
                                              : entry.modelData.text
                            }
                        }
                        Button {
                            id: copyButton

                            property bool copied: false

                            objectName: "historyCopyButton"
                            text: copied ? "✓ " + qsTr("Copied") : qsTr("Copy")
                            flat: true
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: Math.max(implicitWidth, copiedMetrics.width + leftPadding + rightPadding)
                            onClicked: {
                                copied = page.controller.copy(entry.modelData.text)
                                if (copied)
                                    copiedTimer.restart()
                            }
                            TextMetrics {
                                id: copiedMetrics
                                font: copyButton.font
                                text: "✓ " + qsTr("Copied")
                            }
                            Timer {
                                id: copiedTimer
                                interval: 1500
                                onTriggered: copyButton.copied = false
                            }
                        }
                        Button {
                            objectName: "historyDeleteButton"
                            text: qsTr("Delete")
                            flat: true
                            Layout.alignment: Qt.AlignTop
                            onClicked: page.controller.remove(entry.modelData.id)
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: purgeConfirm

        objectName: "historyPurgeDialog"
        colors: page.colors
        title: qsTr("Delete the whole history?")
        text: qsTr("Every kept dictation is deleted from this computer. This cannot be undone.")
        confirmText: qsTr("Delete all")
        confirmName: "historyPurgeConfirm"
        onAccepted: page.controller.purge()
    }
}
