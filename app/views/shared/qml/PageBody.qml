import QtQuick
import Tarnwick.Ui

// The scrolling body of a page of sections: a column 16 px in from each side (centred when
// `maxWidth` caps it), clear of the floating bar above and of the bottom inset below, that
// scrolls even when its content is short. Its children are the column's.
Flickable {
    id: flick

    default property alias content: column.data
    property alias spacing: column.spacing
    // Beyond the bar's and the bottom inset.
    property real topGap: 8
    property real bottomGap: 16
    // 0 for the whole width.
    property real maxWidth: 0

    anchors.fill: parent
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    Column {
        id: column
        x: (flick.width - width) / 2
        width: flick.maxWidth > 0 ? Math.min(flick.width - 32, flick.maxWidth) : flick.width - 32
        topPadding: FloatingBarScope.inset + flick.topGap
        bottomPadding: BottomInsetScope.inset + flick.bottomGap
    }
}
