import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A titled card holding the settings a user looks for together. The settings of a feature that
// is not there yet (available: false) are folded away behind a marker and one line saying what
// the feature will do.
Card {
    id: section

    property string title: ""
    property bool available: true
    // What the section's feature does, shown while it is folded away.
    property string summary: ""
    default property alias settings: body.data

    content: [
        RowLayout {
            spacing: 10
            Layout.fillWidth: true
            Label {
                text: section.title
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: section.available ? section.colors.text : section.colors.textMuted
            }
            NotAvailableMarker {
                objectName: "notAvailableMarker"
                visible: !section.available
                colors: section.colors
            }
            Item { Layout.fillWidth: true }
        },
        Label {
            visible: !section.available && section.summary.length > 0
            text: section.summary
            color: section.colors.textMuted
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        },
        ColumnLayout {
            id: body
            visible: section.available
            spacing: 12
            Layout.fillWidth: true
        }
    ]
}
