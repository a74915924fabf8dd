import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The dictation state at a glance and how to start dictating.
Flickable {
    id: page

    required property var colors
    required property DictationInbox inbox
    readonly property Features features: Features {}

    readonly property var stateInfo: ({
        "idle": { title: qsTr("Ready"), detail: qsTr("Waiting for your shortcut.") },
        "listening": { title: qsTr("Listening…"), detail: qsTr("Speak now. Stop to transcribe.") },
        "transcribing": { title: qsTr("Transcribing…"), detail: qsTr("Turning your speech into text.") },
        "error": { title: qsTr("Something went wrong"), detail: qsTr("The last dictation failed.") }
    })
    readonly property string stateName: appController.state
    property string partial: ""
    readonly property string errorMessage: inbox.errorMessage
    readonly property string errorHint: inbox.errorHint

    // Takes what arrived before the page existed as well as each new transcript.
    function appendTranscripts() {
        const transcripts = inbox.takeTranscripts()
        if (transcripts.length === 0)
            return
        const added = transcripts.join("\n")
        editor.text = editor.text === "" ? added : editor.text + "\n" + added
        editor.cursorPosition = editor.length
    }
    Component.onCompleted: appendTranscripts()

    Connections {
        target: page.inbox
        function onTranscriptArrived() { page.appendTranscripts() }
    }
    Connections {
        target: dictationService
        function onPartialText(text) { page.partial = text }
    }
    Connections {
        target: appController
        function onStateChanged(state) {
            if (state === "listening")
                page.partial = ""
        }
    }
    readonly property color stateColor: stateName === "error" ? colors.danger
                                       : stateName === "idle" ? colors.textMuted : colors.accent

    objectName: "dictationPage"
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Label {
            text: qsTr("Dictation")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        Card {
            colors: page.colors

            RowLayout {
                spacing: 18

                Rectangle {
                    id: indicator
                    objectName: "stateIndicator"
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: 28
                    color: Qt.alpha(page.stateColor, 0.16)
                    border.color: page.stateColor
                    border.width: 2

                    Rectangle {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        radius: 10
                        color: page.stateColor

                        SequentialAnimation on opacity {
                            running: page.stateName === "listening"
                            loops: Animation.Infinite
                            onRunningChanged: if (!running) parent.opacity = 1
                            NumberAnimation { to: 0.35; duration: 650; easing.type: Easing.InOutQuad }
                            NumberAnimation { to: 1.0; duration: 650; easing.type: Easing.InOutQuad }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Label {
                        objectName: "stateTitle"
                        text: (page.stateInfo[page.stateName] || page.stateInfo["idle"]).title
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: page.colors.text
                    }
                    Label {
                        text: (page.stateInfo[page.stateName] || page.stateInfo["idle"]).detail
                        color: page.colors.textMuted
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "modelLabel"
                        text: dictationService.modelName !== ""
                              ? qsTr("Model: %1").arg(dictationService.modelName)
                              : qsTr("No speech model installed yet — <a href=\"models\">get one</a>")
                        textFormat: dictationService.modelName !== "" ? Text.PlainText : Text.StyledText
                        linkColor: page.colors.accent
                        color: page.colors.textMuted
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        onLinkActivated: ApplicationWindow.window.showPage("pages/ModelsPage.qml")

                        HoverHandler {
                            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor
                                                                   : Qt.ArrowCursor
                        }
                    }
                }

                Button {
                    objectName: "cancelButton"
                    visible: page.stateName === "listening" || page.stateName === "transcribing"
                    text: qsTr("Cancel")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Ends the recording or transcription without text (Esc)")
                    onClicked: dictationService.cancel()
                }
                // While a transcription runs, a new dictation can start: it waits its turn.
                Button {
                    objectName: "recordButton"
                    text: page.stateName === "listening" ? qsTr("Stop") : qsTr("Start dictation")
                    highlighted: page.stateName !== "listening"
                    onClicked: dictationService.toggle()
                }
            }

            ProgressBar {
                objectName: "levelMeter"
                visible: page.stateName === "listening"
                from: 0
                to: 1
                value: Math.min(1, Math.sqrt(dictationService.level) * 2)
                Layout.fillWidth: true
            }

            Label {
                objectName: "waitingLabel"
                visible: dictationService.waitingTranscriptions > 0
                text: qsTr("Dictations waiting to be transcribed, in the order spoken: %1")
                      .arg(dictationService.waitingTranscriptions)
                color: page.colors.textMuted
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }

            Label {
                objectName: "partialText"
                visible: (page.stateName === "listening" || page.stateName === "transcribing") && text !== ""
                text: page.partial
                color: page.colors.text
                font.italic: true
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }

            Rectangle {
                objectName: "errorBox"
                visible: page.stateName === "error" && page.errorMessage !== ""
                Layout.fillWidth: true
                implicitHeight: errorColumn.implicitHeight + 20
                radius: 8
                color: Qt.alpha(page.colors.danger, 0.1)
                border.color: Qt.alpha(page.colors.danger, 0.4)

                ColumnLayout {
                    id: errorColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 2
                    Label {
                        objectName: "errorMessage"
                        text: page.errorMessage
                        color: page.colors.danger
                        font.weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "errorHint"
                        visible: text !== ""
                        text: page.errorHint
                        color: page.colors.text
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "errorRunSetupGuide"
                        visible: !dictationService.isCloud && dictationService.modelName === ""
                        text: qsTr("Run the setup guide")
                        onClicked: settingsService.onboardingDone = false
                    }
                }
            }

            InlineMessage {
                objectName: "actionFailure"
                closeName: "actionFailureClose"
                visible: text !== "" && (page.inbox.actionFailureOrigin !== "files" || !page.features.recordings)
                colors: page.colors
                text: page.inbox.actionFailure
                hint: page.inbox.actionFailureHint
                onDismissed: page.inbox.actionFailure = ""
            }

            InlineMessage {
                objectName: "finalizationNote"
                closeName: "finalizationNoteClose"
                visible: text !== ""
                colors: page.colors
                tone: page.colors.warning
                emphasised: false
                text: page.inbox.finalizationNote
                onDismissed: page.inbox.finalizationNote = ""
            }
        }

        UnfinishedRecordingsCard {
            colors: page.colors
            inbox: page.inbox
        }

        Card {
            colors: page.colors

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: qsTr("Transcripts")
                    font.weight: Font.DemiBold
                    color: page.colors.text
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "copyAllButton"
                    text: qsTr("Copy all")
                    enabled: editor.text !== ""
                    flat: true
                    onClicked: { editor.selectAll(); editor.copy(); editor.deselect() }
                }
                Button {
                    text: qsTr("Clear")
                    enabled: editor.text !== ""
                    flat: true
                    onClicked: editor.clear()
                }
            }
            TextArea {
                id: editor
                objectName: "editor"
                placeholderText: qsTr("What you dictate into this window appears here.")
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                Layout.fillWidth: true
                Layout.minimumHeight: 110
            }

            Rectangle {
                visible: proofreadPanel.visible
                color: page.colors.border
                implicitHeight: 1
                Layout.fillWidth: true
            }
            ProofreadPanel {
                id: proofreadPanel
                visible: page.features.proofreading
                colors: page.colors
                text: editor.text
                // Only the proofread text is replaced, by editing rather than assignment, so that
                // Undo brings it back and text dictated while the answer arrived stays.
                onAccepted: (original, corrected) => {
                    const at = editor.text.indexOf(original)
                    if (at < 0)
                        return
                    editor.remove(at, at + original.length)
                    editor.insert(at, corrected)
                }
            }
        }

        RecentDictations {
            visible: page.features.recentDictations && settingsService.recentSegmentsEnabled
            colors: page.colors
        }

        AudioFilesCard {
            visible: page.features.recordings
            colors: page.colors
            inbox: page.inbox
        }

        // Only while no global shortcut works here: then a desktop shortcut to the command is the
        // way to dictate from other applications.
        Card {
            objectName: "toggleCommandCard"
            colors: page.colors
            visible: typeof hotkeyManager === "undefined"
                     || !hotkeyManager.statusList.some(status => status.active === "yes")

            Label {
                text: qsTr("Dictate from any application")
                font.weight: Font.DemiBold
                color: page.colors.text
            }
            Label {
                text: qsTr("Bind a keyboard shortcut in your desktop's settings to the command below. "
                           + "Press it once to start listening and again to stop; the text goes to "
                           + "the window you were working in.")
                wrapMode: Text.WordWrap
                color: page.colors.textMuted
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: commandText.implicitHeight + 16
                    radius: 6
                    color: page.colors.window
                    border.color: page.colors.border
                    TextEdit {
                        id: commandText
                        objectName: "toggleCommandText"
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        text: "dikto --toggle"
                        readOnly: true
                        selectByMouse: true
                        font.family: "monospace"
                        color: page.colors.text
                        selectionColor: page.colors.accent
                    }
                }
                Button {
                    objectName: "copyToggleCommandButton"
                    text: qsTr("Copy")
                    onClicked: {
                        commandText.selectAll()
                        commandText.copy()
                        commandText.deselect()
                    }
                }
            }
            Label {
                text: qsTr("Also available: dikto --start, dikto --stop, dikto --cancel and dikto --settings.")
                color: page.colors.textMuted
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }

        Card {
            colors: page.colors

            Label {
                text: qsTr("Microphone")
                font.weight: Font.DemiBold
                color: page.colors.text
            }
            Label {
                text: qsTr("Check that dikto hears you and choose the microphone to dictate with.")
                wrapMode: Text.WordWrap
                color: page.colors.textMuted
                Layout.fillWidth: true
            }
            Button {
                objectName: "testMicrophoneButton"
                text: qsTr("Test microphone…")
                onClicked: microphoneDialog.open()
            }
        }
    }

    MicrophoneDialog {
        id: microphoneDialog
        colors: page.colors
        deviceName: settingsService.audioDevice
        onDeviceChosen: name => settingsService.audioDevice = name
    }
}
