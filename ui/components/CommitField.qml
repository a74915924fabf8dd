import QtQuick
import QtQuick.Controls

// A text field that shows a stored value and hands the edit back once, when editing ends, so
// that the settings file is not rewritten for every keystroke.
TextField {
    id: field

    property string value: ""
    signal committed(string text)

    implicitWidth: 240
    text: value
    selectByMouse: true
    onEditingFinished: {
        if (text !== value)
            field.committed(text)
        // Shows what was stored, which may differ from what was typed (trimmed, refused).
        text = Qt.binding(() => field.value)
    }
}
