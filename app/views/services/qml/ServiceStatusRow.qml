import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// One checked service: its badge, its name over the outbound address of the node that served
// the check, and its status; a tap checks it again (not while it is being checked).
ServiceCardRow {
    id: root

    // See ServiceStatusModel's rows.
    property var row: ({})
    property bool hideIp: false
    signal check()
    signal openNode(string node)

    function roleColor(role) {
        switch (role) {
        case 2: return Theme.colors.success
        case 3: return Theme.colors.warning
        case 4: return Theme.colors.error
        }
        return Theme.colors.onSurfaceVariant
    }

    tappable: !row.probing
    Accessible.name: row.name || ""
    onTapped: root.check()

    leading: ServiceBadge {
        iconSource: root.row.iconSource || ""
        letter: root.row.letter || ""
        dotColor: root.row.dotColor || 0
    }
    content: Column {
        spacing: 2
        AppText {
            width: parent.width
            role: AppTextStyle.Body
            text: root.row.name || ""
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        SkeletonText {
            visible: root.row.probing === true
            width: 96
            role: AppTextStyle.Subheadline
        }
        Item {
            visible: root.row.probing !== true
            width: parent.width
            height: root.row.empty === true ? noValue.implicitHeight : outbound.implicitHeight
            AppText {
                id: noValue
                objectName: "noValue"
                // Anchored so the placeholder and the outbound keep to the start edge when mirrored.
                anchors.left: parent.left
                visible: root.row.empty === true
                role: AppTextStyle.Subheadline
                color: Theme.colors.onSurfaceVariant
                text: "—"
                Accessible.ignored: true
            }
            Row {
                id: outbound
                anchors.left: parent.left
                visible: root.row.empty !== true
                spacing: 4
                EmojiText {
                    visible: (root.row.place || "").length > 0
                    role: AppTextStyle.Subheadline
                    content: root.row.place || ""
                }
                ServiceExitIpText {
                    objectName: "serviceIp"
                    visible: (root.row.ip || "").length > 0
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    address: root.row.ip || ""
                    hidden: root.hideIp
                }
                SkeletonText {
                    visible: (root.row.ip || "").length === 0 && root.row.ipLoading === true
                    width: 88
                    role: AppTextStyle.Subheadline
                }
                AppText {
                    visible: (root.row.ip || "").length === 0 && root.row.ipLoading !== true
                    width: Math.min(implicitWidth, outbound.parent.width - 40)
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    text: root.row.node || ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            MouseArea {
                anchors.fill: outbound
                visible: root.row.ipTappable === true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openNode(root.row.node)
            }
        }
    }
    trailing: Item {
        implicitWidth: root.row.probing ? 44 : Math.min(status.implicitWidth, root.width / 2)
        implicitHeight: status.implicitHeight
        SkeletonText {
            visible: root.row.probing === true
            anchors.right: parent.right
            width: 44
            role: AppTextStyle.Footnote
        }
        AppText {
            id: status
            objectName: "serviceStatus"
            visible: root.row.probing !== true
            width: parent.width
            horizontalAlignment: Text.AlignRight
            role: AppTextStyle.Footnote
            emphasized: true
            color: root.roleColor(root.row.statusColor)
            text: root.row.statusText || ""
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
