import QtQuick
import QtQuick.Controls

// A drop-down of fixed choices, each { value, text }, showing the current value and reporting
// the one the user picks.
ComboBox {
    id: box

    property var choices: []
    property string value: ""
    signal chosen(string value)

    implicitWidth: 240
    model: choices
    textRole: "text"
    valueRole: "value"
    currentIndex: choices.findIndex(choice => choice.value === value)
    onActivated: index => box.chosen(box.choices[index].value)
}
