import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ".."
import "../components"

// The Settings page's section on counting what the cloud services were used for and cost.
SettingsSection {
    id: section

    required property Features features

    objectName: "usageSection"
    available: section.features.usage
    title: qsTr("Usage")
    summary: qsTr("Counts audio time and tokens per cloud service on this computer, with what they cost.")

    SettingRow {
        colors: section.colors
        title: qsTr("Track usage and costs")
        description: qsTr("Counts audio time and tokens per service on this computer.")
        Switch {
            objectName: "usageTrackingSwitch"
            checked: settingsService.usageTrackingEnabled
            onToggled: settingsService.usageTrackingEnabled = checked
        }
    }
    SettingRow {
        colors: section.colors
        enabled: settingsService.usageTrackingEnabled
        title: qsTr("Show costs in")
        ChoiceBox {
            objectName: "displayCurrencyChoice"
            implicitWidth: 120
            choices: settingsService.choices("display_currency")
            value: settingsService.displayCurrency
            onChosen: choice => settingsService.displayCurrency = choice
        }
    }
    SettingRow {
        colors: section.colors
        title: qsTr("Recorded usage")
        description: qsTr("Daily totals per service, with costs.")
        Button {
            objectName: "showUsageButton"
            text: qsTr("Show usage…")
            onClicked: usageDialog.open()
        }
    }

    UsageDialog {
        id: usageDialog
        colors: section.colors
    }
}
