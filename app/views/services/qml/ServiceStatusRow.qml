import QtQuick
import Tarnwick.Ui

// One checked service: its badge, its name over the outbound address of the node that served
// the check, and its status; a tap checks it again (not while it is being checked).
ServiceCardRow {
    id: root

    // The row's roles (ServiceStatusModel's rows).
    required property string name
    required property string iconSource
    required property string letter
    required property bool probing
    required property string statusText
    required property int statusColor
    required property int dotColor
    required property string place
    required property string ip
    required property bool ipLoading
    required property string node
    required property bool ipTappable
    required property bool empty
    property bool hideIp: false
    signal check()
    signal openNode(string node)

    function roleColor(role: int): color {
        switch (role) {
        case 2: return Theme.colors.success
        case 3: return Theme.colors.warning
        case 4: return Theme.colors.error
        }
        return Theme.colors.onSurfaceVariant
    }

    tappable: !root.probing
    Accessible.name: root.name
    onTapped: root.check()

    leading: ServiceBadge {
        iconSource: root.iconSource
        letter: root.letter
        dotColor: root.dotColor
    }
    content: Column {
        spacing: 2
        AppText {
            width: parent.width
            role: AppTextStyle.Body
            text: root.name
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        SkeletonText {
            visible: root.probing
            width: 96
            role: AppTextStyle.Subheadline
        }
        Item {
            visible: !root.probing
            width: parent.width
            height: root.empty ? noValue.implicitHeight : outbound.implicitHeight
            AppText {
                id: noValue
                objectName: "noValue"
                // Anchored so the placeholder and the outbound keep to the start edge when mirrored.
                anchors.left: parent.left
                visible: root.empty
                role: AppTextStyle.Subheadline
                color: Theme.colors.onSurfaceVariant
                text: "—"
                Accessible.ignored: true
            }
            Row {
                id: outbound
                anchors.left: parent.left
                visible: !root.empty
                spacing: 4
                EmojiText {
                    visible: root.place.length > 0
                    role: AppTextStyle.Subheadline
                    content: root.place
                }
                ServiceExitIpText {
                    objectName: "serviceIp"
                    visible: root.ip.length > 0
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    address: root.ip
                    hidden: root.hideIp
                }
                SkeletonText {
                    visible: root.ip.length === 0 && root.ipLoading
                    width: 88
                    role: AppTextStyle.Subheadline
                }
                AppText {
                    visible: root.ip.length === 0 && !root.ipLoading
                    width: Math.min(implicitWidth, outbound.parent.width - 40)
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    text: root.node
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            MouseArea {
                anchors.fill: outbound
                visible: root.ipTappable
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openNode(root.node)
            }
        }
    }
    trailing: Item {
        implicitWidth: root.probing ? 44 : Math.min(status.implicitWidth, root.width / 2)
        implicitHeight: status.implicitHeight
        SkeletonText {
            visible: root.probing
            anchors.right: parent.right
            width: 44
            role: AppTextStyle.Footnote
        }
        AppText {
            id: status
            objectName: "serviceStatus"
            visible: !root.probing
            width: parent.width
            horizontalAlignment: Text.AlignRight
            role: AppTextStyle.Footnote
            emphasized: true
            color: root.roleColor(root.statusColor)
            text: root.statusText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
