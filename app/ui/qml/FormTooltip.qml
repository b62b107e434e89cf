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

    Loader {
        active: root.shown && root.text.length > 0
        sourceComponent: T.ToolTip {
            parent: root // qmllint disable compiler
            visible: true
            delay: 500
            y: -implicitHeight - 4
            x: (root.width - implicitWidth) / 2 // qmllint disable compiler
            padding: 8
            text: root.text // qmllint disable compiler
            contentItem: Text {
                text: root.text // qmllint disable compiler
                font: root.tipFont // qmllint disable compiler
                color: root.tipColor // qmllint disable compiler
                textFormat: Text.PlainText
            }
            background: RoundedShape {
                radius: 8
                color: root.tipBackground // qmllint disable compiler
            }
        }
    }
}
