pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Services

// The service status page: the exit address, then one row per enabled service with its status,
// badge dot and outbound address; "Check all" and "Manage services" in the bar.
Item {
    id: root

    anchors.fill: parent

    ServiceStatusModel {
        id: services
    }

    IconButtonData {
        id: checkAllAction
        glyph: "homeBolt"
        tooltip: Texts.serviceCheckAll
        isLoading: services.checkingAll
        onPressed: services.checkAll()
    }
    IconButtonData {
        id: manageAction
        glyph: "homeSliders"
        tooltip: Texts.serviceManage
        onPressed: services.openManage()
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.serviceStatus
        actions: [checkAllAction, manageAction]

        Flickable {
            id: scroll
            objectName: "servicesScroll"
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

                HomeExitIpSection {
                    width: column.width
                }
                ListSectionGap {
                    width: column.width
                }
                Repeater {
                    id: serviceRows
                    model: services.rows
                    delegate: ServiceStatusRow {
                        required property string key
                        required property int index
                        width: column.width
                        objectName: "service:" + key
                        hideIp: services.hideIp
                        position: ListRules.positionAt(index, serviceRows.count)
                        onCheck: services.checkRow(key)
                        onOpenNode: node => services.openNode(node)
                    }
                }
            }
        }
    }
}
