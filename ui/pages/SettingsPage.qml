import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../settings"

// Every setting a user changes by hand, grouped as they would look for it, one section per file in
// ui/settings/. Each control writes its property of settingsService, which validates, saves and
// announces the change. Settings of features this version does not have yet are marked as such
// (see Features.qml).
Flickable {
    id: page

    required property var colors

    readonly property bool onMac: Qt.platform.os === "osx"
    readonly property bool onWindows: Qt.platform.os === "windows"
    readonly property bool onLinux: Qt.platform.os === "linux"
    // Set by the shell from the platform it was built for, so that the macOS permission rows
    // follow the build and not merely the system the window runs on.
    readonly property bool showsMacPermissions: typeof platformName !== "undefined"
                                                && platformName === "macos"
    // One set of flags for every section, kept here where the window's tests switch them.
    readonly property Features features: Features {}

    objectName: "settingsPage"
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
            text: qsTr("Settings")
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: page.colors.text
        }

        GeneralSettings {
            colors: page.colors
            features: page.features
        }

        DictationSettings {
            colors: page.colors
            features: page.features
        }

        AudioSettings {
            colors: page.colors
        }

        OutputSettings {
            colors: page.colors
            onMac: page.onMac
            onWindows: page.onWindows
            onLinux: page.onLinux
        }

        ShortcutSettings {
            colors: page.colors
            features: page.features
            onMac: page.onMac
            onLinux: page.onLinux
            showsMacPermissions: page.showsMacPermissions
        }

        ProofreadingSettings {
            colors: page.colors
            features: page.features
        }

        RecordingSettings {
            colors: page.colors
            features: page.features
        }

        HistorySettings {
            colors: page.colors
            features: page.features
        }

        UsageSettings {
            colors: page.colors
            features: page.features
        }
    }
}
