// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../formats.js" as Formats

// One catalogue model on the models page: what it is, its size and licence, and the one action
// that fits its state (download, cancel, remove), with the download's progress or why it failed.
Column {
    id: entry

    required property var colors
    // A row map of the models controller; replaced as the download progresses.
    required property var row
    signal removeRequested(string modelId, string name)

    readonly property string stateWord: row.state.split(":")[0]
    readonly property string stateDetail: row.state.indexOf(": ") >= 0
                                          ? row.state.slice(row.state.indexOf(": ") + 2) : ""

    function progressText() {
        switch (stateWord) {
        case "queued": return qsTr("Waiting to start…")
        case "preparing": return qsTr("Preparing…")
        case "verifying": return qsTr("Checking the download…")
        }
        if (!row.progressKnown)
            return qsTr("Starting…")
        return qsTr("%1 % — %2 of %3 MB").arg(Math.floor(row.progressPercent))
                                         .arg(Formats.megabytes(row.progressReceivedMb))
                                         .arg(Formats.megabytes(row.progressTotalMb))
    }

    function failureText() {
        if (stateWord === "canceled")
            return qsTr("Download canceled.")
        return row.failureText + " " + row.failureHint
    }

    objectName: "modelRow_" + row.id
    spacing: 6
    Layout.fillWidth: true

    RowLayout {
        spacing: 8
        width: parent.width

        Label {
            id: nameLabel
            text: entry.row.name
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: entry.colors.text
            elide: Text.ElideRight
            // Gives way to the badges and buttons in a narrow window, shortened with "…".
            Layout.fillWidth: true
            Layout.preferredWidth: nameMetrics.advanceWidth + 1
            Layout.maximumWidth: nameMetrics.advanceWidth + 1
            Layout.minimumWidth: 60

            TextMetrics {
                id: nameMetrics
                font: nameLabel.font
                text: nameLabel.text
            }
        }
        Pill {
            visible: entry.row.recommended
            tone: entry.colors.accent
            text: qsTr("Recommended")
        }
        Pill {
            visible: entry.row.gpu
            tone: entry.colors.info
            text: qsTr("NVIDIA GPU")
        }
        Item { Layout.fillWidth: true }

        Label {
            objectName: "installedLabel"
            visible: entry.row.installed
            text: "✓ " + qsTr("Installed")
            color: entry.colors.accent
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "downloadButton"
            visible: !entry.row.installed && !entry.row.downloading && entry.row.downloadable
                     && entry.row.dependencyHint === ""
            text: entry.row.failed ? qsTr("Try again") : qsTr("Download")
            highlighted: true
            onClicked: modelsController.download(entry.row.id)
        }
        Button {
            objectName: "cancelButton"
            visible: entry.row.downloading
            text: qsTr("Cancel")
            onClicked: modelsController.cancel(entry.row.id)
        }
        Button {
            objectName: "removeButton"
            visible: entry.row.installed && !entry.row.downloading
            text: qsTr("Remove")
            flat: true
            onClicked: entry.removeRequested(entry.row.id, entry.row.name)
        }
    }

    Label {
        visible: text !== ""
        text: entry.row.blurb
        color: entry.colors.textMuted
        wrapMode: Text.WordWrap
        width: parent.width
    }

    Label {
        text: {
            const size = entry.row.sizeMb > 0 ? qsTr("%1 MB").arg(Formats.decimal(entry.row.sizeMb, 0)) : ""
            const licence = entry.row.licenseUrl !== ""
                          ? "<a href=\"" + entry.row.licenseUrl + "\">" + entry.row.license + "</a>"
                          : entry.row.license
            return [size, licence === "" ? "" : qsTr("Licence: %1").arg(licence)]
                   .filter(part => part !== "").join("  ·  ")
        }
        textFormat: Text.StyledText
        linkColor: entry.colors.accent
        color: entry.colors.textMuted
        font.pixelSize: 12
        onLinkActivated: link => Qt.openUrlExternally(link)

        HoverHandler {
            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    ColumnLayout {
        visible: entry.row.downloading
        spacing: 4
        width: parent.width

        ProgressBar {
            objectName: "downloadProgress"
            from: 0
            to: 1
            value: entry.row.progress
            indeterminate: !entry.row.progressKnown
            Layout.fillWidth: true
        }
        Label {
            objectName: "progressLabel"
            text: entry.progressText()
            color: entry.colors.textMuted
            font.pixelSize: 12
        }
    }

    Label {
        objectName: "failureLabel"
        visible: entry.row.failed
        text: entry.failureText()
        color: entry.stateWord === "canceled" ? entry.colors.textMuted : entry.colors.danger
        wrapMode: Text.WordWrap
        width: parent.width
    }
    // What the download itself reported, for a bug report or a search.
    Label {
        objectName: "failureDetail"
        visible: entry.row.failed && entry.stateWord !== "canceled" && text !== ""
        text: entry.stateDetail
        textFormat: Text.PlainText
        color: entry.colors.textMuted
        font.pixelSize: 11
        wrapMode: Text.WrapAnywhere
        width: parent.width
    }

    TextEdit {
        objectName: "dependencyHint"
        visible: entry.row.dependencyHint !== ""
        text: entry.row.dependencyHint
        readOnly: true
        selectByMouse: true
        wrapMode: Text.WordWrap
        color: entry.colors.text
        selectionColor: entry.colors.accent
        selectedTextColor: entry.colors.onAccent
        font.pixelSize: 12
        width: parent.width
    }
}
