pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// A hover tooltip over its parent after a short delay: the inverse surface with a footnote text.
Item {
    id: root

    property bool shown: false
    property string text
    readonly property color tipColor: Theme.colors.onInverseSurface
    readonly property color tipBackground: Theme.colors.inverseSurface
    readonly property font tipFont: Theme.theme.font(AppTextStyle.Footnote, false,
                                                     MediaScope.textScale)

    anchors.fill: parent

    // Made while shown; the tip lives in the window's overlay.
    LazyInstance {
        active: root.shown && root.text.length > 0
        delegate: T.ToolTip {
            parent: root
            visible: true
            delay: 500
            y: -implicitHeight - 4
            x: (root.width - implicitWidth) / 2
            padding: 8
            text: root.text
            contentItem: Text {
                text: root.text
                font: root.tipFont
                color: root.tipColor
                textFormat: Text.PlainText
            }
            background: RoundedShape {
                radius: 8
                color: root.tipBackground
            }
        }
    }
}
