// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the graphics card can do for recognition, and the next step to make it do more: for an
// NVIDIA card without the optional runtime, the set-up command to copy into a terminal.
Card {
    id: panel

    readonly property bool showSetupCommand: modelsController.nvidiaSetupAvailable
        && !modelsController.nvidiaReady
        && (modelsController.nvidiaState === "cuda-extra-missing"
            || modelsController.nvidiaState === "cuda-unavailable")
    property bool copied: false
    // Without any graphics card there is nothing to do: one calm line, the details folded away.
    readonly property bool processorOnly: !modelsController.graphicsCardFound
    property bool detailsShown: !processorOnly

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
            visible: !panel.processorOnly
            colors: panel.colors
            state: modelsController.nvidiaReady ? "ready"
                 : modelsController.gpuKind === "vulkan" ? "degraded" : "unavailable"
        }
        BusyIndicator {
            visible: modelsController.accelerationChecking
            running: visible
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Button {
            objectName: "accelerationRecheck"
            text: modelsController.accelerationChecking ? qsTr("Checking…") : qsTr("Check again")
            enabled: !modelsController.accelerationChecking
            flat: true
            onClicked: {
                panel.copied = false
                modelsController.refreshAcceleration()
            }
        }
    }

    RowLayout {
        visible: panel.processorOnly
        spacing: 8
        Layout.fillWidth: true
        Label {
            objectName: "processorOnlyNote"
            text: qsTr("Runs on the processor. No graphics card acceleration found.")
            color: panel.colors.text
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "accelerationDetails"
            text: panel.detailsShown ? qsTr("Hide details") : qsTr("Details")
            flat: true
            onClicked: panel.detailsShown = !panel.detailsShown
        }
    }

    Label {
        objectName: "gpuSummary"
        visible: panel.detailsShown
        text: modelsController.gpuSummary
        color: panel.processorOnly ? panel.colors.textMuted : panel.colors.text
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Label {
        visible: panel.detailsShown
        text: modelsController.nvidiaAction
        color: panel.colors.textMuted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Label {
        visible: panel.detailsShown && !modelsController.nvidiaReady && text !== ""
        text: modelsController.nvidiaDetail
        color: panel.colors.textMuted
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    RowLayout {
        visible: panel.showSetupCommand && panel.detailsShown
        spacing: 8
        Layout.fillWidth: true

        // The command, selectable.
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
