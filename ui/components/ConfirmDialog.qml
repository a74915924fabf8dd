// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A modal question over the whole window with one confirming and one cancelling answer. The
// questions ask before something that cannot be undone (removing, allowing), so Cancel is the
// highlighted answer and has the keyboard focus: a hasty Enter or Space changes nothing.
ThemedDialog {
    id: dialog

    property alias text: body.text
    property string confirmText: qsTr("OK")
    property string cancelText: qsTr("Cancel")
    // The confirming button's object name, for the window's tests.
    property string confirmName: ""

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 460  // the window is at least 640 wide
    modal: true
    padding: 20
    onOpened: cancelButton.forceActiveFocus()
    topPadding: 12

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

    Label {
        id: body
        width: dialog.availableWidth
        wrapMode: Text.WordWrap
        color: dialog.colors.text
    }

    footer: DialogButtonBox {
        padding: 16
        topPadding: 0
        background: null
        Button {
            objectName: dialog.confirmName
            text: dialog.confirmText
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            id: cancelButton
            objectName: dialog.confirmName === "" ? "" : dialog.confirmName + "Cancel"
            text: dialog.cancelText
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
