import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// One profile built in the client: the problem banner, the overview rows and its proxy groups.
// The view models hold the logic; this file composes and binds.
CommonScaffold {
    id: page
    objectName: "customProfilePage"

    property string profileId
    readonly property alias model: vm
    readonly property alias groups: groupsModel
    readonly property real rowExtent: groupsModel.rowExtent(bodyProbe.height,
                                                             subProbe.height)

    title: vm.title
    titleMenuItems: [
        CommonPopupMenuItem {
            objectName: "customProfileRename"
            label: Texts.rename
            icon: "formPencil"
            onPressed: vm.askRename()
        },
        CommonPopupMenuItem {
            objectName: "customProfileRuntime"
            label: Texts.runtimeConfig
            icon: "profilesRuntime"
            onPressed: vm.openRuntime()
        },
        CommonPopupMenuItem {
            objectName: "customProfileProxies"
            label: Texts.proxies
            icon: "globe"
            onPressed: vm.openProxies()
        }
    ]
    isLoading: !vm.ready || vm.importing
    primaryAction: importAction
    actions: groupsModel.selecting ? [deleteAction, selectAllAction]
           : groupsModel.sortOffered ? [sortAction, addAction] : [addAction]
    readonly property IconButtonData importProfileAction: importAction

    IconButtonData {
        id: importAction
        glyph: "document"
        tooltip: Texts.import_
        enabled: vm.ready && !vm.importing
        onPressed: importMenu.openAt(Qt.point(importMenu.width, 0), false)
    }
    readonly property IconButtonData addGroupAction: addAction
    readonly property IconButtonData sortGroupsAction: sortAction
    readonly property IconButtonData deleteGroupsAction: deleteAction

    IconButtonData {
        id: sortAction
        glyph: "sort"
        tooltip: Texts.sort
        isSelected: groupsModel.sorting
        onPressed: groupsModel.toggleSorting()
    }
    IconButtonData {
        id: addAction
        glyph: "formAdd"
        tooltip: Texts.add
        onPressed: groupsModel.openEditor("")
    }
    IconButtonData {
        id: deleteAction
        glyph: "formTrash"
        tooltip: Texts.delete_
        onPressed: groupsModel.deleteSelected()
    }
    IconButtonData {
        id: selectAllAction
        glyph: "formSelectAll"
        tooltip: Texts.selectAll
        onPressed: groupsModel.selectAll()
    }


    CustomProfileViewModel {
        id: vm
        profileId: page.profileId
    }
    // Import from a URL or a file, opened from the bar's Import.
    ContextMenuRegion {
        id: importMenu
        objectName: "customImportMenu"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 1
        height: 1
        items: [
            CommonPopupMenuItem {
                objectName: "customImportUrl"
                label: Texts.importUrl
                icon: "globe"
                onPressed: vm.askImportUrl()
            },
            CommonPopupMenuItem {
                objectName: "customImportFile"
                label: Texts.importFile
                icon: "document"
                onPressed: vm.importFromFile()
            }
        ]
    }
    ProxyGroupsSectionModel {
        id: groupsModel
        profileId: page.profileId
    }
    CommonPopScope {
        onPop: () => !groupsModel.back()
    }

    AppText {
        id: bodyProbe
        visible: false
        role: AppTextStyle.Body
        text: "Ag"
    }
    AppText {
        id: subProbe
        visible: false
        role: AppTextStyle.Subheadline
        text: "Ag"
    }

    SortableList {
        id: list
        objectName: "customProfileList"
        anchors.fill: parent
        visible: vm.ready
        clip: true
        // Until the user scrolls, a banner that grows or shrinks keeps the list at its top.
        property bool moved: false
        onMovementStarted: moved = true
        source: groupsModel.rows
        sorting: groupsModel.sorting
        onReordered: (from, to) => groupsModel.move(from, to)
        header: CustomProfileOverview {
            width: list.width // qmllint disable compiler
            viewModel: vm // qmllint disable compiler
            groups: groupsModel // qmllint disable compiler
            onHeightChanged: if (!list.moved) list.positionViewAtBeginning() // qmllint disable compiler
        }
        footer: Item {
            width: list.width // qmllint disable compiler
            height: 24 + BottomInsetScope.inset
        }
        row: CustomGroupRow {
            extent: page.rowExtent // qmllint disable compiler
            count: list.count // qmllint disable compiler
            sectionModel: groupsModel // qmllint disable compiler
        }
    }
}
