// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The last few dictations since Dikto started, newest first, each to copy again.
Card {
    id: card

    readonly property var rows: recentSegmentsController.rows

    objectName: "recentDictations"

    RowLayout {
        Layout.fillWidth: true
        Label {
            text: qsTr("Recent dictations")
            font.weight: Font.DemiBold
            color: card.colors.text
            Layout.fillWidth: true
        }
        Button {
            objectName: "recentClearButton"
            text: qsTr("Clear")
            flat: true
            enabled: card.rows.length > 0
            onClicked: recentSegmentsController.clear()
        }
    }

    Label {
        objectName: "recentEmptyLabel"
        visible: card.rows.length === 0
        text: qsTr("What you dictate appears here until Dikto quits, to copy it again.")
        color: card.colors.textMuted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    ColumnLayout {
        spacing: 0
        Layout.fillWidth: true

        Repeater {
            model: card.rows
            delegate: ColumnLayout {
                id: entry

                required property var modelData
                required property int index

                objectName: "recentRow_" + index
                spacing: 0
                Layout.fillWidth: true

                Rectangle {
                    visible: entry.index > 0
                    color: card.colors.border
                    implicitHeight: 1
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8

                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        Label {
                            objectName: "recentRowText"
                            text: entry.modelData.text
                            textFormat: Text.PlainText
                            color: card.colors.text
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            Layout.fillWidth: true

                            HoverHandler { id: textHover }
                            ToolTip.visible: textHover.hovered && truncated
                            ToolTip.delay: 500
                            ToolTip.text: entry.modelData.text
                        }
                        Label {
                            objectName: "recentRowDetails"
                            text: entry.modelData.source !== ""
                                  ? qsTr("%1 · %2").arg(entry.modelData.ts).arg(entry.modelData.source)
                                  : entry.modelData.ts
                            textFormat: Text.PlainText
                            color: card.colors.textMuted
                            font.pixelSize: 12
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                    }
                    Button {
                        id: copyButton

                        property bool copied: false

                        objectName: "recentCopyButton"
                        text: copied ? "✓ " + qsTr("Copied") : qsTr("Copy")
                        flat: true
                        // Keeps its width when the label changes.
                        Layout.preferredWidth: Math.max(implicitWidth, copiedMetrics.width + leftPadding + rightPadding)
                        onClicked: {
                            copied = recentSegmentsController.copy(entry.modelData.text)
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
                }
            }
        }
    }
}
