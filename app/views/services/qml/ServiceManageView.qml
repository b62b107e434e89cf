pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Services

// Manage services: every service in the user's order, each switched on or off (the last one
// on stays on); a long press drags a row to a new place.
Item {
    id: root

    anchors.fill: parent

    ServiceManageModel {
        id: manage
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.serviceManage

        Flickable {
            id: scroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.y + column.implicitHeight + LayoutContext.bottomInset + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16
                y: LayoutContext.sectionsTopPadding
                width: scroll.width - 32

                Repeater {
                    model: manage.rows
                    delegate: ServiceCardRow {
                        id: row
                        required property string key
                        required property int index
                        required property string name
                        required property string iconSource
                        required property string letter
                        required property bool switchedOn
                        required property bool shown
                        required property bool canToggle
                        objectName: "manage:" + key
                        width: column.width
                        position: ListRules.positionAt(index, manage.count)
                        tappable: canToggle
                        Accessible.name: name
                        onTapped: manage.toggle(key)
                        leading: ServiceBadge {
                            iconSource: row.iconSource
                            letter: row.letter
                            enabled: row.switchedOn
                        }
                        content: Column {
                            spacing: 2
                            AppText {
                                width: parent.width
                                role: AppTextStyle.Body
                                color: row.switchedOn ? Theme.colors.onSurface
                                                             : Theme.colors.onSurfaceVariant
                                text: row.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            AppText {
                                visible: row.shown
                                width: parent.width
                                role: AppTextStyle.Subheadline
                                color: Theme.colors.onSurfaceVariant
                                text: Texts.serviceShownOnDashboard
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                        trailing: CommonSwitch {
                            value: row.switchedOn
                            enabled: row.canToggle
                            label: row.name
                            onToggled: manage.toggle(row.key)
                        }
                        // A long press picks the row up; dropping it moves the service.
                        MouseArea {
                            anchors.fill: parent
                            pressAndHoldInterval: 400
                            property real startY: 0
                            property bool dragging: false
                            onPressAndHold: mouse => { dragging = true; startY = mouse.y; row.z = 2 }
                            onPositionChanged: mouse => {
                                if (dragging) row.transform[0].y = mouse.y - startY
                            }
                            onReleased: mouse => {
                                if (!dragging) return
                                dragging = false
                                row.z = 0
                                const step = Math.round((mouse.y - startY) / row.height)
                                row.transform[0].y = 0
                                const to = Math.max(0, Math.min(manage.count - 1, row.index + step))
                                manage.move(row.index, to)
                            }
                            onClicked: if (row.tappable) manage.toggle(row.key)
                        }
                        transform: Translate {}
                    }
                }
            }
        }
    }
}
