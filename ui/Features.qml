import QtQuick

// What this build can do, one flag per feature whose settings the window already offers. A
// setting of a feature that is not here yet is shown disabled and marked "Not available yet"
// (a whole section of them is folded away); the work that brings a feature ends by setting its
// flag here. The flags are writable only so that the window's tests can reach the controls of
// features still to come.
QtObject {
    // Translated interface texts (the interface language setting).
    property bool interfaceLanguage: true
    // A light or dark look chosen in Dikto instead of following the desktop.
    property bool appearance: true
    // Running the local recognition on a graphics card.
    property bool computeDevice: false
    // The cloud speech services that can transcribe, by engine id ("groq", "openai", ...).
    property var cloudEngines: ["groq", "openai", "openrouter", "deepgram", "elevenlabs", "mistral",
                                 "xai", "gemini"]
    property bool globalShortcuts: true
    property bool proofreading: true
    // Saving a dictation's recording as an audio file.
    property bool recordings: true
    property bool history: true
    property bool recentDictations: true
    property bool usage: true
}
