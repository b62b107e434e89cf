pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One term of the statement: its number in a small round badge beside the title, then each
// paragraph of its content, a small gap apart.
Column {
    id: term

    property int number
    property string title
    property var paragraphs: []

    objectName: "disclaimerTerm_" + number
    spacing: 10

    Row {
        width: term.width
        spacing: 10
        Rectangle {
            width: 26
            height: 26
            radius: 13
            color: Theme.colors.primaryContainer
            AppText {
                anchors.centerIn: parent
                role: AppTextStyle.Caption1
                emphasized: true
                color: Theme.colors.onPrimaryContainer
                text: term.number
            }
        }
        AppText {
            width: term.width - 36
            anchors.verticalCenter: parent.verticalCenter
            role: AppTextStyle.Headline
            wrapMode: Text.Wrap
            text: term.title
        }
    }
    Repeater {
        model: term.paragraphs
        AppText {
            required property string modelData
            width: term.width
            role: AppTextStyle.Body
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: modelData
        }
    }
}
