pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One value out of a few, as equal segments in a pill track with a primary thumb that slides to
// the chosen one. The caller owns `value` and sets it again after `activated`. With `fitLabels`,
// segments that cannot share the track equally without cutting a label take their labels' widths
// and share what is left.
Item {
    id: root

    // A list model with the roles value and label, in display order.
    property alias options: chosen.model
    property alias value: chosen.value
    readonly property int count: chosen.count
    readonly property int current: chosen.index
    property real thumbAlignment: ComponentMetrics.thumbAlignment(current, count)
    property bool fitLabels: false
    // Each segment's width and start from the start edge; equal unless fitted.
    readonly property var segmentWidths: { // qmllint disable compiler
        const room = inner.width
        const n = root.count
        const equal = n > 0 ? room / n : 0
        if (!root.fitLabels || n === 0 || measures.count !== n) return Array(n).fill(equal)
        let natural = []
        let total = 0
        let widest = 0
        for (let i = 0; i < n; ++i) {
            const label = measures.itemAt(i)
            const w = (label ? label.implicitWidth : 0) + 2 * root.labelPadding
            natural.push(w)
            total += w
            widest = Math.max(widest, w)
        }
        if (widest <= equal) return Array(n).fill(equal)
        // Too long for the track even so: shares in proportion, and the labels elide.
        if (total >= room) return natural.map(w => room * w / total)
        const extra = (room - total) / n
        return natural.map(w => w + extra)
    }
    readonly property bool fitted: { // qmllint disable compiler
        const w = segmentWidths
        for (let i = 1; i < w.length; ++i)
            if (Math.abs(w[i] - w[0]) > 0.5) return true
        return false
    }
    // Room kept on each side of a fitted label.
    readonly property real labelPadding: 12

    signal activated(var value)

    ModelValueIndex {
        id: chosen
    }

    implicitHeight: 44
    implicitWidth: 240
    Accessible.role: Accessible.PageTabList

    Behavior on thumbAlignment {
        NumberAnimation {
            duration: root.MotionScope.ms(250)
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
        // Only the thumb is clipped: the ring of the chosen segment stands off it, into the
        // track's padding.
        Item {
            anchors.fill: parent
            clip: true
            RoundedShape {
                id: thumb
                visible: root.current >= 0
                readonly property real fittedStart: { // qmllint disable compiler
                    let start = 0
                    for (let i = 0; i < root.current; ++i) start += root.segmentWidths[i]
                    return start
                }
                width: !root.fitted ? (root.count > 0 ? inner.width / root.count : 0)
                     : root.current >= 0 ? root.segmentWidths[root.current] : 0
                height: inner.height
                readonly property real offset: root.fitted ? fittedStart
                    : ComponentMetrics.thumbOffset(root.thumbAlignment, inner.width, root.count)
                x: root.LayoutMirroring.enabled ? inner.width - width - offset : offset
                radius: 1000
                color: Theme.colors.primary
                // Equal segments move by the alignment above; fitted ones move their own edges.
                Behavior on x {
                    enabled: root.fitted
                    NumberAnimation {
                        duration: root.MotionScope.ms(250)
                        easing: thumbCurve.easing
                    }
                }
                Behavior on width {
                    enabled: root.fitted
                    NumberAnimation {
                        duration: root.MotionScope.ms(250)
                        easing: thumbCurve.easing
                    }
                }
            }
        }
        // The labels at their emphasized width, for fitted segments.
        Repeater {
            id: measures
            model: root.fitLabels ? root.options : null
            delegate: AppText {
                required property string label
                visible: false
                role: AppTextStyle.Subheadline
                emphasized: true
                text: label
            }
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: root.options
                // Not a button template: Qt 6.4 turns a template's role back into a push button,
                // and these must reach a screen reader as page tabs.
                delegate: Pressable {
                    id: segment
                    required property var value
                    required property string label
                    required property int index
                    readonly property bool isCurrent: index === root.current
                    readonly property string text: label
                    width: root.segmentWidths[index] ?? 0
                    height: inner.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: label
                    Accessible.selectable: true
                    Accessible.selected: isCurrent
                    onClicked: if (!isCurrent) root.activated(value)
                    RoundedShape {
                        anchors.fill: parent
                        radius: 1000
                        color: Theme.colors.onSurface
                        opacity: segment.isCurrent ? 0 : segment.pressed ? 0.1
                               : segment.hovered ? 0.06 : 0
                    }
                    AppText {
                        anchors.fill: parent
                        role: AppTextStyle.Subheadline
                        emphasized: segment.isCurrent
                        text: segment.label
                        color: segment.isCurrent ? Theme.colors.onPrimary
                                                 : Theme.colors.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        // The tab's own name says it.
                        Accessible.ignored: true
                        Behavior on color {
                            ColorAnimation { duration: root.MotionScope.brief }
                        }
                    }
                    FocusRing {
                        // The ring's item reaches 4 beyond the segment it outlines.
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: 1000
                        standsOff: segment.isCurrent
                        color: Theme.colors.primary
                        // Only focus that came from a key: a click on a tab leaves no ring.
                        visible: segment.keyFocus
                    }
                }
            }
        }
    }
}
