import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Tests a microphone: pick the input device, watch its live level and read why capture is
// unavailable when it is. The test runs while the dialog is open.
ThemedDialog {
    id: dialog
    objectName: "microphoneDialog"

    // The device dictation records from: a device name, or "default".
    property string deviceName: "default"
    signal deviceChosen(string name)

    readonly property var deviceChoices: {
        const choices = [{ name: "default", label: qsTr("System default") }]
        for (const device of micTester.devices) {
            choices.push({
                name: device.name,
                label: device.isDefault ? qsTr("%1 (default)").arg(device.name) : device.name
            })
        }
        return choices
    }

    function startTest() {
        micTester.start(devicePicker.currentValue || "default")
    }

    title: qsTr("Microphone")
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 48 : 520)
    padding: 20
    topPadding: 8

    background: Rectangle {
        color: dialog.colors.surface
        radius: 12
        border.color: dialog.colors.border
    }
    header: Label {
        text: dialog.title
        padding: 20
        bottomPadding: 8
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: dialog.colors.text
    }
    Overlay.modal: Rectangle {
        color: dialog.colors.scrim
    }

    onOpened: {
        micTester.refresh()
        const chosen = deviceChoices.findIndex(choice => choice.name === deviceName)
        devicePicker.currentIndex = Math.max(0, chosen)
        if (micTester.available)
            startTest()
    }
    onClosed: micTester.stop()

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Label {
            text: qsTr("Input device")
            font.weight: Font.DemiBold
            color: dialog.colors.text
        }
        ComboBox {
            id: devicePicker
            objectName: "devicePicker"
            Layout.fillWidth: true
            model: dialog.deviceChoices
            textRole: "label"
            valueRole: "name"
            onActivated: {
                dialog.deviceChosen(currentValue)
                if (micTester.active) {
                    micTester.stop()
                    dialog.startTest()
                }
            }
        }

        Label {
            Layout.topMargin: 6
            text: qsTr("Level")
            font.weight: Font.DemiBold
            color: dialog.colors.text
        }
        Rectangle {
            objectName: "levelMeter"
            Layout.fillWidth: true
            implicitHeight: 14
            radius: 7
            color: dialog.colors.window
            border.color: dialog.colors.border

            Rectangle {
                x: 1
                y: 1
                height: parent.height - 2
                radius: height / 2
                width: (parent.width - 2) * Math.min(1, Math.max(0, micTester.level))
                color: dialog.colors.accent
            }
        }
        Label {
            text: micTester.active ? qsTr("Speak to see the level move.")
                                   : qsTr("The test is not running.")
            color: dialog.colors.textMuted
            font.pixelSize: 12
        }

        RowLayout {
            Layout.topMargin: 6
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                objectName: "statusDot"
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: micTester.available ? dialog.colors.accent : dialog.colors.danger
            }
            Label {
                objectName: "statusLine"
                Layout.fillWidth: true
                text: micTester.status
                wrapMode: Text.WordWrap
                color: micTester.available ? dialog.colors.textMuted : dialog.colors.danger
            }
        }

        Button {
            objectName: "testButton"
            Layout.topMargin: 4
            text: micTester.active ? qsTr("Stop test") : qsTr("Start test")
            onClicked: {
                if (micTester.active) {
                    micTester.stop()
                    return
                }
                // A microphone plugged in or an audio server started since the last look counts.
                micTester.refresh()
                if (micTester.available)
                    dialog.startTest()
            }
        }
    }

    // Qt's standard buttons bring Qt's own English words; this one is ours, in the window's
    // language.
    footer: DialogButtonBox {
        padding: 16
        background: null
        Button {
            objectName: "microphoneDialogClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
