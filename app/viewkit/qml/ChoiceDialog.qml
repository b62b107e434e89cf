pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The dialog port's choice: one row per option; a tap closes with the option's index, dismissing
// answers nothing.
CommonDialog {
    id: dialog
    objectName: "portChoice"

    property list<string> options

    Column {
        width: 288
        Repeater {
            model: dialog.options
            ListRow {
                required property int index
                required property string modelData
                objectName: "portChoice" + index
                width: parent ? parent.width : 0
                title: modelData
                Accessible.name: modelData
                onTapped: dialog.close(index)
            }
        }
    }
}
