import QtQuick
import QtQuick.Controls

// A drop-down of fixed choices, each { value, text }, showing the current value and reporting
// the one the user picks. A choice with available: false is listed but cannot be picked. A choice
// that also carries its untranslated { source, context } is translated here, so that its label
// follows a change of the interface language.
ComboBox {
    id: box

    property var choices: []
    property string value: ""
    signal chosen(string value)

    function isAvailable(index) {
        return index >= 0 && index < choices.length && choices[index].available !== false
    }
    function textOf(choice) {
        return choice.source ? qsTranslate(choice.context, choice.source) : choice.text
    }
    function labelOf(index) {
        if (index < 0 || index >= choices.length)
            return ""
        return isAvailable(index) ? textOf(choices[index])
                                  : qsTr("%1 (not available yet)").arg(textOf(choices[index]))
    }

    implicitWidth: 240
    model: choices
    textRole: "text"
    valueRole: "value"
    currentIndex: choices.findIndex(choice => choice.value === value)
    // Shows the marker also when a stored value names a choice that cannot be picked.
    displayText: labelOf(currentIndex)
    onActivated: index => {
        if (isAvailable(index)) {
            box.chosen(box.choices[index].value)
        } else {
            // The arrow keys step onto every entry; fall back to the stored value.
            box.currentIndex = Qt.binding(() => box.choices.findIndex(choice => choice.value === box.value))
        }
    }

    delegate: MenuItem {
        required property int index

        width: ListView.view.width
        text: box.labelOf(index)
        enabled: box.isAvailable(index)
        // The window's palette gives disabled entries the same text colour as the others.
        opacity: enabled ? 1 : 0.5
        font.weight: box.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: box.highlightedIndex === index
        hoverEnabled: box.hoverEnabled
    }
}
