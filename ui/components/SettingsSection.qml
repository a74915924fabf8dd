import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A titled card holding the settings a user looks for together.
Card {
    id: section

    property string title: ""

    Label {
        text: section.title
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: section.colors.text
    }
}
