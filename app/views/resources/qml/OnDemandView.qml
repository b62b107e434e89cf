import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The on-demand page: the location permission with its authorize button, then the excluded
// SSIDs (add, select and delete from their header, hold a row to drag it) and the footnote.
CommonScaffold {
    id: view
    objectName: "onDemandView"

    property ViewRequest request: null
    readonly property alias model: pageModel

    title: Texts.onDemand

    OnDemandViewModel {
        id: pageModel
    }

    SortableList {
        id: ssids
        objectName: "onDemandList"
        width: parent ? parent.width - 32 : 0
        height: parent ? parent.height : 0
        x: 16
        topMargin: ssids.FloatingBarScope.inset
        bottomMargin: 24
        grouped: true
        source: pageModel.list.rows
        holdToDrag: !pageModel.list.selecting
        onReordered: (from, to) => pageModel.list.reorder(from, to)
        row: SsidRowItem {
            vm: pageModel // qmllint disable compiler
        }
        // Made by the list: the page's ids come through a context the compiler does not resolve.
        header: Column {
            width: ssids.width // qmllint disable compiler
            ListSection {
                objectName: "onDemandPrerequisites"
                width: parent.width
                title: Texts.prerequisites
                footer: Texts.locationPermissionDesc
                ListRow {
                    objectName: "onDemandLocation"
                    title: Texts.locationPermission
                    interactive: false
                    trailing: Component {
                        AuthorizeButton {
                            granted: pageModel.granted // qmllint disable compiler
                            onPressed: pageModel.authorize() // qmllint disable compiler
                        }
                    }
                }
            }
            ListHeader {
                objectName: "onDemandSsidsHeader"
                width: parent.width
                title: Texts.excludeSsids
                TonalIconButton {
                    objectName: "onDemandDelete"
                    visible: pageModel.list.selecting // qmllint disable compiler
                    glyph: "formTrash"
                    text: Texts.delete_
                    onClicked: pageModel.list.deleteSelected() // qmllint disable compiler
                }
                TonalIconButton {
                    objectName: "onDemandSelectAll"
                    visible: pageModel.list.selecting // qmllint disable compiler
                    glyph: "formSelectAll"
                    text: Texts.selectAll
                    onClicked: pageModel.list.selectAll() // qmllint disable compiler
                }
                TonalIconButton {
                    objectName: "onDemandAdd"
                    visible: !pageModel.list.selecting // qmllint disable compiler
                    glyph: "formPlus"
                    text: Texts.add
                    onClicked: pageModel.list.add() // qmllint disable compiler
                }
            }
        }
        footer: Column {
            width: ssids.width // qmllint disable compiler
            Column {
                objectName: "onDemandEmpty"
                visible: !pageModel.list.loading && pageModel.list.count === 0 // qmllint disable compiler
                width: parent.width
                topPadding: 24
                bottomPadding: 8
                spacing: 16
                Accessible.role: Accessible.StaticText
                Accessible.name: Texts.ssidsEmpty
                EmptyIllustration {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 120
                    illustration: NullStatusIllustration.Wifi
                }
                AppText {
                    width: Math.min(320, parent.width)
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    text: Texts.ssidsEmpty
                }
            }
            ListFooter {
                width: parent.width
                text: Texts.excludeSsidsDesc
            }
        }
    }
}
