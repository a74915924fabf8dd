import QtQuick

// Receives what the dictation hands to the window from the moment the window is loaded. The
// dictation page is built only after the window's first frame, which a window on another
// workspace or one that was never shown does not draw; transcripts and errors arriving before
// then wait here until the page takes them.
QtObject {
    id: inbox

    // Transcripts for the editor that no page has taken yet, oldest first.
    property var pendingTranscripts: []
    // The latest dictation error, kept so that a page built later still shows it.
    property string errorMessage: ""
    property string errorHint: ""
    // The latest request that could not be done and changed nothing (saving a recording, a file
    // that is gone, a busy dictation); shown until the user closes it or a dictation starts.
    property string actionFailure: ""
    property string actionFailureHint: ""
    // Where the failed request was made: "files" for the audio files card, which then shows it
    // beside its buttons; empty for the status card.
    property string actionFailureOrigin: ""
    // Set by a control just before it makes a request, so that a failure is shown beside it.
    property string pendingActionOrigin: ""
    // The latest note of the finalization, such as proofreading that fell back to the original
    // text; cleared when the user closes it.
    property string finalizationNote: ""

    signal transcriptArrived()

    // Hands over the waiting transcripts and forgets them.
    function takeTranscripts() {
        const transcripts = pendingTranscripts
        pendingTranscripts = []
        return transcripts
    }

    readonly property Connections routerConnection: Connections {
        target: outputRouter
        function onEditorReady(text) {
            inbox.pendingTranscripts = inbox.pendingTranscripts.concat([text])
            inbox.transcriptArrived()
        }
    }

    readonly property Connections dictationConnection: Connections {
        target: dictationService
        function onErrorOccurred(message, hint) {
            inbox.errorMessage = message
            inbox.errorHint = hint
        }
        function onActionFailed(message, hint) {
            inbox.actionFailureOrigin = inbox.pendingActionOrigin
            inbox.pendingActionOrigin = ""
            inbox.actionFailure = message
            inbox.actionFailureHint = hint
        }
    }

    readonly property Connections stateConnection: Connections {
        target: appController
        function onStateChanged(state) {
            if (state === "listening" || state === "transcribing") {
                inbox.actionFailure = ""
                inbox.pendingActionOrigin = ""
            }
        }
    }

    readonly property Connections finalizationConnection: Connections {
        target: finalizationPipeline
        function onStatusChanged(text) { inbox.finalizationNote = text }
    }
}
