import QtQuick
import Tarnwick.Ui

// One log entry as a card: time and level, then the text with its tag, or a routed or failed
// connection broken into target, dial error, rule match, policy and source.
Rectangle {
    id: root

    required property string rowId
    required property string level
    required property string tone
    required property string dateTime
    required property string tag
    required property string text
    required property bool hasRoute
    required property string target
    required property string match
    required property string policy
    required property string routeError
    required property string sourceText

    signal keyword(string keyword)

    readonly property color accent: tone === "error" ? Theme.colors.error
                                    : tone === "warning" ? Theme.colors.warning
                                                         : Theme.colors.onSurfaceVariant

    objectName: "logCard_" + rowId
    // A screen reader hears the line itself first, then its level, time and tag.
    Accessible.role: Accessible.ListItem
    Accessible.name: root.hasRoute ? root.target + " " + root.routeError : root.text
    Accessible.description: root.level + ", " + root.dateTime + (root.tag !== "" ? ", " + root.tag : "")
    x: 16
    width: (parent ? parent.width : 360) - 32
    implicitHeight: content.implicitHeight + 22
    radius: 24
    color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)

    Column {
        id: content
        x: 16
        y: 10
        width: root.width - 32
        spacing: 6
        Row {
            // Anchored, so the start edge follows the layout direction.
            anchors.left: parent.left
            spacing: 8
            AppText {
                role: AppTextStyle.Caption1
                color: Theme.colors.onSurfaceVariant
                text: root.dateTime
                anchors.verticalCenter: parent.verticalCenter
            }
            TonalChip {
                objectName: "logLevel_" + root.rowId
                label: root.level
                tappable: true
                backgroundColor: root.tone === "error" ? Theme.colors.errorContainer
                                 : root.tone === "warning"
                                   ? Theme.colors.withOpacity(Theme.colors.warning, 0.2)
                                   : Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel + 1)
                textColor: root.tone === "error" ? Theme.colors.onErrorContainer
                                                 : root.tone === "warning" ? Theme.colors.onSurface
                                                                           : Theme.colors.onSurfaceVariant
                onTapped: root.keyword(root.level)
            }
        }
        TextEdit {
            width: content.width
            readOnly: true
            selectByMouse: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            // Aligned to the start edge, which mirroring moves, not by the text's own direction.
            horizontalAlignment: TextEdit.AlignLeft
            font.pixelSize: 15
            color: Theme.colors.onSurface
            visible: !root.hasRoute
            // A hidden text is still laid out: the part a card does not show gets none.
            text: root.hasRoute ? "" : root.text
            Accessible.role: Accessible.StaticText
            Accessible.name: root.hasRoute ? "" : root.text
        }
        AppText {
            visible: !root.hasRoute && root.tag !== ""
            width: content.width
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: root.hasRoute ? "" : root.tag
        }
        Column {
            visible: root.hasRoute
            width: content.width
            spacing: 2
            AppText {
                width: content.width
                role: AppTextStyle.Subheadline
                emphasized: true
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: root.hasRoute ? root.target : ""
            }
            AppText {
                visible: root.routeError !== ""
                width: content.width
                role: AppTextStyle.Footnote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.accent
                text: root.hasRoute ? root.routeError : ""
            }
            Row {
                anchors.left: parent.left
                // The arrow's spaces as spacing, so they stay between the two under mirroring.
                spacing: 4
                AppText {
                    visible: root.match !== ""
                    role: AppTextStyle.Footnote
                    textFormat: Text.PlainText
                    color: Theme.colors.onSurfaceVariant
                    text: root.hasRoute && root.match !== "" ? root.match + " \u2192" : ""
                }
                AppText {
                    role: AppTextStyle.Footnote
                    emphasized: true
                    textFormat: Text.PlainText
                    color: Theme.colors.primary
                    text: root.hasRoute ? root.policy : ""
                }
            }
            AppText {
                width: content.width
                role: AppTextStyle.Footnote
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.onSurfaceVariant
                text: root.hasRoute ? root.sourceText : ""
            }
        }
    }
}
