// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the graphics card can do for recognition, and the next step to make it do more: for an
// NVIDIA card without the optional runtime, the set-up commands to copy into a terminal.
Card {
    id: panel

    readonly property bool showSetupCommand: modelsController.nvidiaSetupAvailable
        && !modelsController.nvidiaReady
        && (modelsController.nvidiaState === "cuda-extra-missing"
            || modelsController.nvidiaState === "cuda-unavailable")
    property bool copied: false

    objectName: "accelerationPanel"

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Label {
            text: qsTr("Graphics card acceleration")
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: panel.colors.text
            Layout.fillWidth: true
        }
        StatusBadge {
            colors: panel.colors
            state: modelsController.nvidiaReady ? "ready"
                 : modelsController.gpuKind === "vulkan" ? "degraded" : "unavailable"
        }
        Button {
            objectName: "accelerationRecheck"
            text: qsTr("Check again")
            flat: true
            onClicked: {
                panel.copied = false
                modelsController.refreshAcceleration()
            }
        }
    }

    Label {
        objectName: "gpuSummary"
        text: modelsController.gpuSummary
        color: panel.colors.text
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Label {
        text: modelsController.nvidiaAction
        color: panel.colors.textMuted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Label {
        visible: !modelsController.nvidiaReady && text !== ""
        text: modelsController.nvidiaDetail
        color: panel.colors.textMuted
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    RowLayout {
        visible: panel.showSetupCommand
        spacing: 8
        Layout.fillWidth: true

        // One command a line, selectable.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: setupCommand.implicitHeight + 16
            radius: 6
            color: panel.colors.window
            border.color: panel.colors.border
            clip: true
            TextEdit {
                id: setupCommand
                objectName: "setupCommand"
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                width: parent.width - 24
                text: modelsController.nvidiaSetupCommand
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                font.family: "monospace"
                color: panel.colors.text
                selectionColor: panel.colors.accent
            }
        }
        Button {
            objectName: "copySetupCommand"
            text: panel.copied ? qsTr("Copied") : qsTr("Copy")
            onClicked: panel.copied = modelsController.copyNvidiaSetupCommand()
        }
    }
}
