import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on the dictations Dikto keeps to be found and copied again.
SettingsSection {
    id: section

    required property Features features

    objectName: "historySection"
    available: section.features.history || section.features.recentDictations
    title: qsTr("History")
    summary: qsTr("Keeps your dictations on this computer, to find and copy them again.")

    SettingRow {
        colors: section.colors
        available: section.features.history
        title: qsTr("Keep a history of dictations")
        description: qsTr("Stored on this computer only.")
        Switch {
            objectName: "historySwitch"
            checked: settingsService.historyEnabled
            onToggled: settingsService.historyEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.historyEnabled
        available: section.features.history
        title: qsTr("Keep history for")
        SpinBox {
            objectName: "historyRetentionSpin"
            from: 1
            to: 3650
            editable: true
            value: settingsService.historyRetentionDays
            readonly property string oneDay: qsTr("1 day")
            readonly property string manyDays: qsTr("%1 days")
            function format(days) {
                return days === 1 ? oneDay : manyDays.arg(days)
            }
            textFromValue: (days, locale) => format(days)
            // The shown text is made again when the locale changes, which the shell does
            // after a switch of the interface language.
            locale: Qt.locale(Qt.uiLanguage)
            valueFromText: (text, locale) => parseInt(text) || 1
            onValueModified: settingsService.historyRetentionDays = value
        }
    }
    SettingRow {
        colors: section.colors
        available: section.features.recentDictations
        title: qsTr("Remember recent dictations")
        description: qsTr("Kept in memory until Dikto quits, to copy them again.")
        Switch {
            objectName: "recentSegmentsSwitch"
            checked: settingsService.recentSegmentsEnabled
            onToggled: settingsService.recentSegmentsEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.recentSegmentsEnabled
        available: section.features.recentDictations
        title: qsTr("How many to remember")
        SpinBox {
            objectName: "recentSegmentsLimitSpin"
            readonly property var limits: settingsService.range("recent_segments_limit")
            from: limits.from
            to: limits.to
            value: settingsService.recentSegmentsLimit
            onValueModified: settingsService.recentSegmentsLimit = value
        }
    }
}
