import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// Version and where the application keeps its log.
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

        Label {
            text: qsTr("About")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        Card {
            colors: page.colors

            RowLayout {
                spacing: 14
                Image {
                    source: Qt.resolvedUrl("../../data/icons/dikto.png")
                    sourceSize.width: 48
                    sourceSize.height: 48
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        text: "Dikto"
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: page.colors.text
                    }
                    Label {
                        objectName: "versionLabel"
                        text: qsTr("Version %1").arg(appVersion)
                        color: page.colors.textMuted
                    }
                }
            }
            Label {
                text: qsTr("System-wide speech-to-text. Speech is recognised on this computer unless "
                           + "you choose a cloud service.")
                wrapMode: Text.WordWrap
                color: page.colors.text
                Layout.fillWidth: true
            }
        }

        Card {
            colors: page.colors

            Label {
                text: qsTr("Log file")
                font.weight: Font.DemiBold
                color: page.colors.text
            }
            TextField {
                text: appLogPath
                readOnly: true
                selectByMouse: true
                Layout.fillWidth: true
            }
            Label {
                text: qsTr("Attach this file when you report a problem. It never contains your "
                           + "transcripts or API keys.")
                wrapMode: Text.WordWrap
                color: page.colors.textMuted
                font.pixelSize: 12
                Layout.fillWidth: true
            }
        }
    }
}
