import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// How finished text reaches other applications: each delivery method, top first, with what is
// wrong and how to fix it.
Flickable {
    id: page

    required property var colors

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Text output")
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: page.colors.text
                Layout.fillWidth: true
            }
            Button {
                objectName: "recheckButton"
                text: qsTr("Check again")
                onClicked: injectionLadder.probe_all()
            }
        }

        Label {
            text: qsTr("Dikto types your text with the first method that works on this desktop, "
                       + "trying them from the top. If none can type, the text is copied to the "
                       + "clipboard and you are told, so nothing you dictate is lost.")
            wrapMode: Text.WordWrap
            color: page.colors.textMuted
            Layout.fillWidth: true
        }

        Card {
            colors: page.colors
            padding: 8

            Repeater {
                model: injectionLadder.statusList

                delegate: ColumnLayout {
                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    Layout.margins: 8
                    spacing: 4

                    Rectangle {
                        visible: index > 0
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        implicitHeight: 1
                        color: page.colors.border
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Label {
                            text: (index + 1) + "."
                            color: page.colors.textMuted
                            Layout.preferredWidth: 18
                        }
                        Label {
                            text: modelData.name
                            font.weight: Font.DemiBold
                            color: page.colors.text
                            Layout.fillWidth: true
                        }
                        StatusBadge {
                            colors: page.colors
                            state: modelData.state
                        }
                    }
                    Label {
                        visible: modelData.detail !== ""
                        text: modelData.detail
                        color: page.colors.textMuted
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                        Layout.leftMargin: 28
                    }
                    Label {
                        visible: modelData.fixHint !== ""
                        text: modelData.fixHint
                        color: page.colors.text
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.leftMargin: 28
                        font.italic: true
                    }
                }
            }
        }
    }
}
