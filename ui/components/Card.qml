import QtQuick
import QtQuick.Layouts

// A rounded surface that groups related content on a page.
Rectangle {
    id: card

    required property var colors
    default property alias content: column.data
    property int padding: 20

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 12
    color: colors.surface
    border.color: colors.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 12
    }
}
