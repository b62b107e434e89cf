import QtQuick
import Tarnwick.Ui

// The full-slot dialog: why, and the account's devices to replace; a tap answers with that
// device's id, Cancel or a tap outside with none.
CommonDialog {
    id: dialog

    property string explanation
    // The prompt's devices: a model with the roles key (the id), name and details.
    property QtObject devices: null

    title: Texts.gatewaySlotFullTitle

    Column {
        width: parent ? parent.width : 288
        spacing: 12
        AppText {
            width: parent.width
            role: AppTextStyle.Subheadline
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: dialog.explanation
        }
        ListSection {
            Repeater {
                model: dialog.devices
                ListRow {
                    required property string key
                    required property string name
                    required property string details
                    objectName: "slotDevice_" + key
                    title: name
                    subtitle: details
                    trailing: Component {
                        AppText {
                            role: AppTextStyle.Body
                            color: Theme.colors.primary
                            text: Texts.replace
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
