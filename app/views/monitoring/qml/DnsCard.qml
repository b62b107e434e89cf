pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One DNS query as a card: time, type and delay, the domain, the answers or error, and its tags.
Rectangle {
    id: root

    required property string rowId
    required property string domain
    required property string type
    required property var resultTags
    required property string failureRcode
    required property string summary
    required property bool failed
    required property string upstream
    required property string delayText
    required property string fullTime

    signal tapped(string key)
    signal keyword(string keyword)

    objectName: "dnsCard_" + rowId
    x: 16
    width: (parent ? parent.width : 360) - 32
    implicitHeight: content.implicitHeight + 22
    radius: 24
    color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
    Accessible.role: Accessible.Button
    Accessible.name: domain

    TapHandler {
        onTapped: root.tapped(root.rowId)
    }

    Column {
        id: content
        x: 16
        y: 10
        width: root.width - 32
        spacing: 4
        Item {
            width: content.width
            height: lead.implicitHeight
            Row {
                id: lead
                // Anchored, so the start edge follows the layout direction.
                anchors.left: parent.left
                spacing: 8
                AppText {
                    role: AppTextStyle.Caption1
                    color: Theme.colors.onSurfaceVariant
                    text: root.fullTime
                    anchors.verticalCenter: parent.verticalCenter
                }
                TonalChip {
                    label: root.type
                    tappable: true
                    backgroundColor: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel + 1)
                    textColor: Theme.colors.onSurfaceVariant
                    onTapped: root.keyword(root.type)
                }
            }
            AppText {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Caption1
                color: Theme.colors.onSurfaceVariant
                text: root.delayText
            }
        }
        AppText {
            width: content.width
            role: AppTextStyle.Subheadline
            emphasized: true
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.domain
        }
        AppText {
            visible: root.summary !== ""
            width: content.width
            role: AppTextStyle.Footnote
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: root.failed ? Theme.colors.error : Theme.colors.onSurfaceVariant
            text: root.summary
        }
        Flow {
            width: content.width
            spacing: 6
            Repeater {
                model: root.resultTags
                delegate: TonalChip {
                    required property string modelData
                    label: modelData
                    tappable: true
                    backgroundColor: modelData === root.failureRcode
                                     ? Theme.colors.errorContainer
                                     : Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel + 1)
                    textColor: modelData === root.failureRcode ? Theme.colors.onErrorContainer
                                                               : Theme.colors.onSurfaceVariant
                    onTapped: root.keyword(modelData)
                }
            }
            AppText {
                visible: root.upstream !== ""
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                textFormat: Text.PlainText
                text: root.upstream
            }
        }
    }
}
