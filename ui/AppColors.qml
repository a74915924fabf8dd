import QtQuick

// The window's colours: the light or dark palette, following the desktop's palette.
QtObject {
    id: appColors

    readonly property SystemPalette system: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property bool dark: system.window.hslLightness < 0.5

    readonly property color window: dark ? "#1a1e1c" : "#f4f7f5"
    readonly property color surface: dark ? "#242a27" : "#ffffff"
    readonly property color surfaceElevated: dark ? "#2d3531" : "#ffffff"
    readonly property color border: dark ? "#3c4540" : "#d5dcd8"
    readonly property color text: dark ? "#e6eae8" : "#1a1f1c"
    readonly property color textMuted: dark ? "#9aa49e" : "#5c655f"
    readonly property color accent: dark ? "#3ddc97" : "#14a06e"
    readonly property color onAccent: dark ? "#0a2e1f" : "#ffffff"
    readonly property color danger: dark ? "#ef7a85" : "#b00020"
}
