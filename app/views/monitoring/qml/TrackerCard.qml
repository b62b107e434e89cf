pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One connection or request as a card on narrow pages: its age or start, network and speeds in
// the header, then the target, the rule and proxy chain, and the process and source.
Rectangle {
    id: root

    required property string key
    required property string title
    required property string port
    required property string secondAddress
    required property string network
    required property string ruleText
    required property var chains
    required property string uploadSpeed
    required property string downloadSpeed
    required property string startText
    required property string ageText
    required property string detailLine
    property bool live: false
    // Live connections carry a button that closes them.
    property bool closable: false

    signal tapped(string key)
    signal keyword(string keyword)
    signal closeRequested(string key)

    objectName: "trackerCard_" + key
    x: 16
    width: (parent ? parent.width : 360) - 32
    implicitHeight: content.implicitHeight + 22
    radius: 24
    color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
    Accessible.role: Accessible.Button
    Accessible.name: title

    TapHandler {
        onTapped: root.tapped(root.key)
    }

    Column {
        id: content
        x: 16
        y: 10
        width: root.width - 32
        spacing: 4

        Item {
            width: content.width
            height: Math.max(headerLead.implicitHeight, headerTrail.implicitHeight)
            Row {
                id: headerLead
                // Anchored, so the start edge follows the layout direction.
                anchors.left: parent.left
                spacing: 8
                AppText {
                    role: AppTextStyle.Caption1
                    color: Theme.colors.onSurfaceVariant
                    text: root.live ? root.ageText : root.startText
                }
                AppText {
                    role: AppTextStyle.Caption1
                    emphasized: true
                    color: Theme.colors.onSurfaceVariant
                    textFormat: Text.PlainText
                    text: root.network
                }
            }
            Row {
                id: headerTrail
                anchors.right: parent.right
                spacing: 4
                AppText {
                    visible: root.live
                    role: AppTextStyle.Caption1
                    color: Theme.colors.onSurfaceVariant
                    text: "\u2191 " + root.uploadSpeed + "   \u2193 " + root.downloadSpeed
                    anchors.verticalCenter: parent.verticalCenter
                }
                CloseConnectionButton {
                    visible: root.closable
                    onPressed: root.closeRequested(root.key)
                }
            }
        }
        AppText {
            width: content.width
            role: AppTextStyle.Subheadline
            emphasized: true
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: (root.port === "" ? root.title : root.title + ":" + root.port)
                  + (root.secondAddress === "" ? "" : "  " + root.secondAddress)
        }
        Flow {
            width: content.width
            spacing: 6
            AppText {
                visible: root.ruleText !== ""
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                textFormat: Text.PlainText
                text: root.ruleText
            }
            Repeater {
                model: root.chains
                delegate: Row {
                    id: hop
                    required property string modelData
                    required property int index
                    spacing: 6
                    AppText {
                        visible: hop.index > 0
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        text: "\u2192"
                    }
                    TonalChip {
                        label: hop.modelData
                        tappable: true
                        backgroundColor: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel + 1)
                        textColor: Theme.colors.onSurfaceVariant
                        onTapped: root.keyword(hop.modelData)
                    }
                }
            }
        }
        AppText {
            visible: root.detailLine !== ""
            width: content.width
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.detailLine
        }
    }
}
