import QtQuick

// The window's colours, all from the theme's palette: the chosen scheme or the desktop's.
QtObject {
    readonly property var palette: theme.palette
    readonly property bool dark: theme.effectiveScheme === "dark"

    readonly property color window: palette.window
    readonly property color surface: palette.surface
    readonly property color surfaceElevated: palette.surfaceElevated
    readonly property color border: palette.border
    readonly property color text: palette.text
    readonly property color textMuted: palette.textMuted
    readonly property color accent: palette.accent
    readonly property color onAccent: palette.onAccent
    readonly property color danger: palette.danger
    readonly property color warning: palette.warning
    readonly property color info: palette.info
    readonly property color scrim: palette.scrim
    readonly property color diffRemoved: palette.diffRemoved
    readonly property color diffAdded: palette.diffAdded
}
