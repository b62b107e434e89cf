import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// A one-line list title followed by a label chip and, when it fits, the expiry-date chip; the
// title keeps at least its full width or half the row, whichever is smaller.
Item {
    id: root

    property string title
    property string label
    property var expireTime: null
    property int role: AppTextStyle.Body
    property bool emphasized: false
    property color color: Theme.colors.onSurface

    readonly property real titleWidth: titleMetrics.advanceWidth
    readonly property real labelWidth: label.length > 0 ? chip.implicitWidth + 8 : 0
    readonly property bool expireShown: expireTime !== null && expireTime !== undefined
        && WidgetTexts.fitsExpire(titleWidth, width, labelWidth, expire.measuredWidth)

    readonly property font titleFont: Theme.theme.font(root.role, root.emphasized,
                                                       MediaScope.textScale)

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(titleText.implicitHeight, chip.visible ? chip.implicitHeight : 0)

    TextMetrics {
        id: titleMetrics
        font: root.titleFont
        text: root.title
    }
    Row {
        id: row
        // Anchored to the start so the title stands at the start edge under right-to-left too.
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        TooltipText {
            id: titleText
            objectName: "chipTitleText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - root.labelWidth
                - (root.expireShown ? expire.measuredWidth + 8 : 0)))
            role: root.role
            emphasized: root.emphasized
            color: root.color
            text: root.title
        }
        TonalChip {
            id: chip
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label.length > 0
            label: root.label
            backgroundColor: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
            textColor: Theme.colors.onSurfaceVariant
        }
        ExpireChip {
            id: expire
            objectName: "expireChip"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.expireShown
            time: root.expireTime
        }
    }
}
