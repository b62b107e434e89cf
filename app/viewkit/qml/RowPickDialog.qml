import QtQuick
import Tarnwick.Ui

// The dialog port's row pick: a text, then the rows (each its name over its details, the row
// action's label at its end); a tap answers with that row's key, Cancel or a tap outside with
// none.
CommonDialog {
    id: dialog

    property string message
    // Roles key, name and details.
    property QtObject rows: null
    property string rowAction

    Column {
        width: parent ? parent.width : 288
        spacing: 12
        AppText {
            objectName: "portRowPickText"
            width: parent.width
            role: AppTextStyle.Subheadline
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: dialog.message
        }
        ListSection {
            Repeater {
                model: dialog.rows
                ListRow {
                    required property string key
                    required property string name
                    required property string details
                    objectName: "pickRow_" + key
                    title: name
                    subtitle: details
                    trailing: Component {
                        AppText {
                            role: AppTextStyle.Body
                            color: Theme.colors.primary
                            text: dialog.rowAction // qmllint disable compiler
                        }
                    }
                    onTapped: dialog.close(key) // qmllint disable compiler
                }
            }
        }
    }
    actions: [
        AlertAction {
            text: Texts.cancel
            onClicked: dialog.close(undefined)
        }
    ]
}
