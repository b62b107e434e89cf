import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// One value out of a few, as equal segments in a pill track with a primary thumb that slides to
// the chosen one. The caller owns `value` and sets it again after `activated`.
Item {
    id: root

    // [{ value: ..., label: "..." }, ...] in display order.
    property var options: []
    property var value
    readonly property int count: options.length
    readonly property int current: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === value) return i;
        return -1;
    }
    property real thumbAlignment: ComponentMetrics.thumbAlignment(current, count)

    signal activated(var value)

    implicitHeight: 44
    implicitWidth: 240
    Accessible.role: Accessible.PageTabList

    Behavior on thumbAlignment {
        NumberAnimation {
            duration: root.LayoutContext.motionDuration(250)
            easing: thumbCurve.easing
        }
    }
    EasingSampler {
        id: thumbCurve
        curve: EasingSampler.EaseOutCubic
    }

    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        mirrored: root.LayoutMirroring.enabled
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: 4
        clip: true
        RoundedShape {
            id: thumb
            visible: root.current >= 0
            width: root.count > 0 ? inner.width / root.count : 0
            height: inner.height
            readonly property real offset: ComponentMetrics.thumbOffset(root.thumbAlignment,
                                                                        inner.width, root.count)
            x: root.LayoutMirroring.enabled ? inner.width - width - offset : offset
            radius: 1000
            color: Theme.colors.primary
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: root.options
                delegate: T.AbstractButton {
                    id: segment
                    required property var modelData
                    required property int index
                    readonly property bool isCurrent: root.current >= 0
                                                      && modelData.value === root.value
                    width: root.count > 0 ? inner.width / root.count : 0
                    height: inner.height
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    Accessible.selectable: true
                    Accessible.selected: isCurrent
                    onClicked: if (!isCurrent) root.activated(modelData.value)
                    background: RoundedShape {
                        radius: 1000
                        color: Theme.colors.onSurface
                        opacity: segment.isCurrent ? 0 : segment.pressed ? 0.1
                               : segment.hovered ? 0.06 : 0
                    }
                    contentItem: AppText {
                        role: AppTextStyle.Subheadline
                        emphasized: segment.isCurrent
                        text: segment.modelData.label
                        color: segment.isCurrent ? Theme.colors.onPrimary
                                                 : Theme.colors.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Behavior on color {
                            ColorAnimation { duration: root.LayoutContext.motionDuration(200) }
                        }
                    }
                    FocusRing {
                        readonly property real margin: segment.isCurrent ? 4 : 0
                        x: -margin
                        y: -margin
                        width: segment.width + 2 * margin
                        height: segment.height + 2 * margin
                        radius: 1000
                        standsOff: segment.isCurrent
                        color: Theme.colors.primary
                    }
                }
            }
        }
    }
}
