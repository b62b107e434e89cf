import QtQuick
import Tarnwick.Ui

// The foot of a form sheet at its root: "Cancel", which closes the sheet, and the page's
// confirmation, labelled with its tooltip, showing a ring (and doing nothing) while it loads.
Item {
    id: foot

    property IconButtonData confirmAction: null
    signal cancelled()

    implicitHeight: actions.implicitHeight + 8 + 16
    implicitWidth: actions.implicitWidth + 32

    AlertActionsLayout {
        id: actions
        x: 16
        y: 8
        width: foot.width - 32
        mirrored: foot.LayoutMirroring.enabled
        AlertAction {
            objectName: "scaffoldFootCancel"
            text: Texts.cancel
            onClicked: foot.cancelled()
        }
        AlertAction {
            objectName: "scaffoldFootConfirm"
            primary: true
            text: foot.confirmAction && !foot.confirmAction.isLoading ? foot.confirmAction.tooltip : ""
            enabled: foot.confirmAction !== null && !foot.confirmAction.isLoading
                     && foot.confirmAction.actionable
            onClicked: if (foot.confirmAction) foot.confirmAction.trigger()
            CommonCircleLoading {
                anchors.centerIn: parent
                visible: foot.confirmAction !== null && foot.confirmAction.isLoading
                size: ScaffoldRules.barIconSize
            }
        }
    }
}
