import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "components"

ApplicationWindow {
    id: window

    property alias currentPage: pages.currentIndex
    // Set by the application after the first frame; until then no page is built.
    property bool pagesEnabled: false
    readonly property AppColors colors: AppColors {}
    // Connected from the start: the pages are built only after the first frame.
    readonly property DictationInbox dictationInbox: DictationInbox {}
    // The first-run guide covers the pages until it is finished.
    readonly property bool guideShown: pagesEnabled && !settingsService.onboardingDone

    // Asks the application for the model controllers, which it creates on first use; emitted
    // before a page that needs them is built.
    signal modelServicesNeeded()

    function showPage(source) {
        currentPage = navigation.findIndex(entry => entry.source === source)
    }

    width: 920
    height: 620
    minimumWidth: 640
    minimumHeight: 440
    visible: true
    title: qsTr("Dikto")
    color: colors.window

    palette.window: colors.window
    palette.windowText: colors.text
    palette.base: colors.surface
    palette.alternateBase: colors.surfaceElevated
    palette.text: colors.text
    palette.button: colors.surfaceElevated
    palette.buttonText: colors.text
    palette.highlight: colors.accent
    palette.highlightedText: colors.onAccent
    palette.placeholderText: colors.textMuted
    palette.mid: colors.border

    // Every control reads these while disabled, in both appearances. The colours above set every
    // colour group at once, so these are set after them, and again after each change of them.
    function applyDisabledColours() {
        palette.disabled.windowText = colors.textMuted
        palette.disabled.text = colors.textMuted
        palette.disabled.buttonText = colors.textMuted
    }
    Connections {
        target: window.colors
        function onTextChanged() { Qt.callLater(window.applyDisabledColours) }
        function onTextMutedChanged() { Qt.callLater(window.applyDisabledColours) }
    }
    Component.onCompleted: applyDisabledColours()

    // Escape ends a recording or a transcription that is under way, wherever the window is.
    Shortcut {
        sequence: "Escape"
        enabled: appController.state === "listening" || appController.state === "transcribing"
        onActivated: dictationService.cancel()
    }

    // Titles are translated where they are shown: a list rebuilt on a change of language would
    // rebuild every page, and with them what the user has typed.
    readonly property var navigation: [
        { title: QT_TR_NOOP("Dictation"), glyph: "●", circled: false, source: "pages/DictationPage.qml",
          properties: { inbox: dictationInbox } },
        { title: QT_TR_NOOP("Models"), glyph: "⇩", circled: false, source: "pages/ModelsPage.qml",
          needsModels: true },
        { title: QT_TR_NOOP("Cloud providers"), glyph: "☁", circled: false,
          source: "pages/CloudProvidersPage.qml" },
        { title: QT_TR_NOOP("Text output"), glyph: "⌨", circled: false, source: "pages/OutputPage.qml" },
        { title: QT_TR_NOOP("History"), glyph: "≡", circled: false, source: "pages/HistoryPage.qml" },
        { title: QT_TR_NOOP("Settings"), glyph: "⚙", circled: false, source: "pages/SettingsPage.qml" },
        { title: QT_TR_NOOP("About"), glyph: "i", circled: true, source: "pages/AboutPage.qml" }
    ]

    RowLayout {
        anchors.fill: parent
        spacing: 0
        visible: !window.guideShown

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 210
            color: window.colors.surface

            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: window.colors.border
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4

                RowLayout {
                    Layout.margins: 8
                    Layout.bottomMargin: 16
                    spacing: 10
                    Image {
                        asynchronous: true
                        source: Qt.resolvedUrl("../data/icons/dikto.png")
                        sourceSize.width: 28
                        sourceSize.height: 28
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                    }
                    Label {
                        text: "Dikto"
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: window.colors.text
                    }
                }

                Repeater {
                    model: window.navigation
                    delegate: NavButton {
                        required property var modelData
                        required property int index
                        colors: window.colors
                        text: qsTr(modelData.title)
                        glyph: modelData.glyph
                        circledGlyph: modelData.circled
                        current: pages.currentIndex === index
                        onClicked: pages.currentIndex = index
                    }
                }

                Item { Layout.fillHeight: true }

                Label {
                    Layout.margins: 8
                    text: qsTr("Version %1").arg(appVersion)
                    color: window.colors.textMuted
                    font.pixelSize: 12
                }
            }
        }

        StackLayout {
            id: pages
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A page is created the first time it is shown, which keeps start-up short.
            Repeater {
                model: window.navigation
                delegate: Loader {
                    required property var modelData
                    required property int index
                    readonly property bool shown: pages.currentIndex === index

                    function ensureLoaded() {
                        if (!window.pagesEnabled || !shown || item)
                            return
                        if (modelData.needsModels)
                            window.modelServicesNeeded()
                        setSource(Qt.resolvedUrl(modelData.source),
                                      Object.assign({ colors: window.colors }, modelData.properties))
                    }
                    onShownChanged: ensureLoaded()
                    Component.onCompleted: ensureLoaded()
                    Connections {
                        target: window
                        function onPagesEnabledChanged() { ensureLoaded() }
                    }
                }
            }
        }
    }

    Loader {
        id: guide

        function update() {
            if (window.guideShown && !item) {
                window.modelServicesNeeded()
                setSource(Qt.resolvedUrl("pages/OnboardingGuide.qml"), { colors: window.colors })
            } else if (!window.guideShown && item) {
                source = ""
                pages.currentIndex = 0
            }
        }

        anchors.fill: parent
        Component.onCompleted: update()
        Connections {
            target: window
            function onGuideShownChanged() { guide.update() }
        }
    }

    // An audio or video file dropped anywhere on the window is transcribed into the editor.
    DropArea {
        id: fileDrop

        objectName: "audioFileDrop"
        anchors.fill: parent
        enabled: !window.guideShown
        keys: ["text/uri-list"]
        onDropped: drop => {
            if (!drop.hasUrls || drop.urls.length === 0)
                return
            drop.accept(Qt.CopyAction)
            window.showPage("pages/DictationPage.qml")
            dictationService.transcribeAudioFile(drop.urls[0].toString())
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            visible: fileDrop.containsDrag
            radius: 12
            color: Qt.alpha(window.colors.accent, 0.08)
            border.color: window.colors.accent
            border.width: 2

            Label {
                anchors.centerIn: parent
                text: qsTr("Drop to transcribe into the editor")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: window.colors.accent
            }
        }
    }

    SaveFailedNotice { colors: window.colors }
}
