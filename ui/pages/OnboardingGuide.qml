// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"
import "../formats.js" as Formats

// The first-run guide: the interface language, one speech model recommended for this computer,
// and its download. Finishing it ends the guide for good.
Rectangle {
    id: guide

    required property var colors
    // "language", "model" or "download".
    property string step: "language"
    property string language: settingsService.language

    readonly property var steps: ["language", "model", "download"]
    readonly property string state_: onboarding.downloadState

    objectName: "onboardingGuide"
    color: colors.window

    // Swallows clicks and wheel turns meant for the pages below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 48)
        spacing: 20

        RowLayout {
            spacing: 12
            Image {
                asynchronous: true
                source: Qt.resolvedUrl("../../data/icons/dikto.png")
                sourceSize.width: 40
                sourceSize.height: 40
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
            }
            ColumnLayout {
                spacing: 2
                Label {
                    text: qsTr("Welcome to Dikto")
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: guide.colors.text
                }
                Label {
                    text: qsTr("Step %1 of %2").arg(guide.steps.indexOf(guide.step) + 1)
                                               .arg(guide.steps.length)
                    color: guide.colors.textMuted
                }
            }
        }

        Card {
            colors: guide.colors
            padding: 24

            // Language
            ColumnLayout {
                visible: guide.step === "language"
                spacing: 12
                Layout.fillWidth: true

                Label {
                    text: qsTr("Dikto turns what you say into text in any application. Setting it up takes a minute.")
                    wrapMode: Text.WordWrap
                    color: guide.colors.text
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("Language of the interface")
                    font.weight: Font.DemiBold
                    color: guide.colors.text
                }
                Repeater {
                    model: [
                        { code: "system", text: qsTr("Same as the system") },
                        { code: "en", text: "English" },
                        { code: "sv", text: "Svenska" }
                    ]
                    delegate: RadioButton {
                        required property var modelData
                        objectName: "guideLanguage_" + modelData.code
                        text: modelData.text
                        checked: guide.language === modelData.code
                        onClicked: guide.language = modelData.code
                    }
                }
                Label {
                    text: qsTr("This also sets the language you dictate in. You can change it at any time under Settings.")
                    color: guide.colors.textMuted
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
            }

            // Model
            ColumnLayout {
                visible: guide.step === "model"
                spacing: 12
                Layout.fillWidth: true

                Label {
                    text: qsTr("Dikto recognises speech on this computer, so your voice stays here. It needs one speech model for that.")
                    wrapMode: Text.WordWrap
                    color: guide.colors.text
                    Layout.fillWidth: true
                }
                Rectangle {
                    visible: onboarding.recommendedModelName !== ""
                    radius: 10
                    color: Qt.alpha(guide.colors.accent, 0.08)
                    border.color: Qt.alpha(guide.colors.accent, 0.4)
                    implicitHeight: recommendation.implicitHeight + 28
                    Layout.fillWidth: true

                    ColumnLayout {
                        id: recommendation
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 4
                        Label {
                            text: qsTr("Recommended for this computer")
                            color: guide.colors.accent
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                        Label {
                            objectName: "guideModelName"
                            text: onboarding.recommendedModelName
                            font.pixelSize: 18
                            font.weight: Font.DemiBold
                            color: guide.colors.text
                        }
                        Label {
                            text: qsTr("%1 MB download · chosen for %2 GB of memory")
                                  .arg(onboarding.recommendedSizeMb)
                                  .arg(onboarding.ramGb.toLocaleString(Qt.locale(), "f", 1))
                            color: guide.colors.textMuted
                        }
                        Label {
                            visible: onboarding.modelInstalled
                            text: "✓ " + qsTr("Already installed")
                            color: guide.colors.accent
                        }
                    }
                }
                Label {
                    objectName: "guideDictationLanguage"
                    text: qsTr("You will dictate in %1.").arg(
                              onboarding.dictationLanguage === "sv" ? qsTr("Swedish")
                              : onboarding.dictationLanguage === "en" ? qsTr("English")
                              : qsTr("any of the model's languages, recognised as you speak"))
                    wrapMode: Text.WordWrap
                    color: guide.colors.text
                    Layout.fillWidth: true
                }
                Label {
                    visible: onboarding.recommendedModelName === ""
                    text: qsTr("No model could be chosen for this computer. You can pick one on the Models page after the guide.")
                    wrapMode: Text.WordWrap
                    color: guide.colors.textMuted
                    Layout.fillWidth: true
                }
            }

            // Download
            ColumnLayout {
                visible: guide.step === "download"
                spacing: 12
                Layout.fillWidth: true

                Label {
                    objectName: "guideDownloadTitle"
                    text: guide.state_ === "done" ? qsTr("All set")
                        : guide.state_ === "failed" ? qsTr("The download failed")
                        : guide.state_ === "canceled" ? qsTr("The download was canceled")
                        : qsTr("Downloading %1").arg(onboarding.recommendedModelName)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: guide.state_ === "failed" ? guide.colors.danger : guide.colors.text
                }
                ProgressBar {
                    objectName: "guideProgress"
                    visible: guide.state_ !== "failed" && guide.state_ !== "canceled"
                    from: 0
                    to: 1
                    value: onboarding.progress
                    indeterminate: guide.state_ !== "done" && onboarding.progress === 0
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "guideProgressText"
                    text: guide.state_ === "done"
                          ? (onboarding.modelInstalled
                             ? (trayAvailable ? qsTr("The model is installed. Start dictating from the Dictation page, the tray icon or your shortcut.")
                                              : qsTr("The model is installed. Start dictating from the Dictation page or your shortcut."))
                             : qsTr("You can download a speech model on the Models page at any time."))
                          : guide.state_ === "failed"
                            ? onboarding.errorText + "\n" + onboarding.errorHint
                          : guide.state_ === "canceled"
                            ? qsTr("Nothing was kept. You can try again now or later on the Models page.")
                            : onboarding.totalMb > 0
                              ? qsTranslate("ModelRow", "%1 % — %2 of %3 MB")
                                    .arg(Math.floor(onboarding.progress * 100))
                                    .arg(Formats.megabytes(onboarding.receivedMb))
                                    .arg(Formats.megabytes(onboarding.totalMb))
                              : qsTranslate("ModelRow", "Starting…")
                    wrapMode: Text.WordWrap
                    color: guide.colors.textMuted
                    Layout.fillWidth: true
                }
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Button {
                objectName: "guideLater"
                visible: guide.step !== "download" || guide.state_ === "failed" || guide.state_ === "canceled"
                text: qsTr("Set up later")
                flat: true
                onClicked: onboarding.finish()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "guideBack"
                visible: guide.step === "model"
                         || (guide.step === "download" && (guide.state_ === "failed" || guide.state_ === "canceled"))
                text: qsTr("Back")
                onClicked: guide.step = guide.step === "download" ? "model" : "language"
            }
            Button {
                objectName: "guideContinue"
                visible: guide.step === "language"
                text: qsTr("Continue")
                highlighted: true
                onClicked: {
                    onboarding.chooseLanguage(guide.language)
                    guide.step = "model"
                }
            }
            Button {
                objectName: "guideDownload"
                visible: guide.step === "model"
                text: onboarding.recommendedModelName === "" || onboarding.modelInstalled
                      ? qsTr("Continue") : qsTr("Download")
                highlighted: true
                onClicked: {
                    guide.step = "download"
                    onboarding.startDownload()
                }
            }
            Button {
                objectName: "guideCancel"
                visible: guide.step === "download" && guide.state_ !== "done"
                         && guide.state_ !== "failed" && guide.state_ !== "canceled"
                text: qsTr("Cancel")
                onClicked: onboarding.cancelDownload()
            }
            Button {
                objectName: "guideRetry"
                visible: guide.step === "download" && (guide.state_ === "failed" || guide.state_ === "canceled")
                text: qsTr("Try again")
                highlighted: true
                onClicked: onboarding.startDownload()
            }
            Button {
                objectName: "guideFinish"
                visible: guide.step === "download" && guide.state_ === "done"
                text: qsTr("Start using Dikto")
                highlighted: true
                onClicked: onboarding.finish()
            }
        }
    }
}
