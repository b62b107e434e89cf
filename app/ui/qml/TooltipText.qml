pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// Text that offers its full content as a tooltip on long press, only when it is cut off.
AppText {
    id: root

    // Read here: the tip itself lives in the window's overlay, outside the theme's scope.
    readonly property color tipColor: Theme.colors.onInverseSurface
    readonly property color tipBackground: Theme.colors.inverseSurface
    readonly property font tipFont: Theme.theme.font(AppTextStyle.Footnote, false, MediaScope.textScale)

    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    TapHandler {
        enabled: root.truncated
        onLongPressed: (tip.object as T.ToolTip).open()
    }
    LazyInstance {
        id: tip
        active: root.truncated
        delegate: T.ToolTip {
            objectName: "fullTextTip"
            parent: root
            y: -implicitHeight - 4
            padding: 8
            text: root.text
            contentItem: Text {
                text: root.text
                font: root.tipFont
                color: root.tipColor
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            background: RoundedShape {
                radius: 8
                color: root.tipBackground
            }
        }
    }
}
