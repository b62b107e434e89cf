import QtQuick
import Tarnwick.Ui

// A small red information button beside a row: a press shows `message` in an alert titled "Tip".
FormIconButton {
    id: root

    property string message

    glyph: "formInfo"
    iconSize: 20 * LayoutContext.adaptiveScale
    color: Theme.colors.error
    tooltip: Texts.tip
    onPressed: FormDialogs.showAlert(root, Texts.tip, root.message)
}
