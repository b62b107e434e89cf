import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The expiry date as a pill: the error colour once the date has passed, else the primary colour.
Item {
    id: root

    property var time: null
    readonly property string dateText: time ? WidgetTexts.expireDate(time) : ""
    readonly property color tint: time && WidgetTexts.isPast(time) ? Theme.colors.error
                                                                    : Theme.colors.primary
    // The width before layout: the date in emphasized caption 1 plus 16.
    readonly property real measuredWidth: metrics.advanceWidth + 16

    readonly property font dateFont: Theme.theme.font(AppTextStyle.Caption1, true,
                                                      MediaScope.textScale)

    implicitWidth: measuredWidth
    implicitHeight: label.implicitHeight + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: dateText

    TextMetrics {
        id: metrics
        font: root.dateFont
        text: root.dateText
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.withOpacity(root.tint, 0.15)
        mirrored: root.LayoutMirroring.enabled
    }
    TooltipText {
        id: label
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 16
        role: AppTextStyle.Caption1
        emphasized: true
        color: root.tint
        text: root.dateText
        // The chip says the date.
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
    }
    FormTooltip {
        shown: hover.hovered
        text: Texts.expireTime
    }
}
