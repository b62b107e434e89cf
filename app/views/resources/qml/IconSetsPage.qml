import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The stored icon sets: import from a URL or a file, sync, options and delete from a row's menu,
// drag in sort mode; a tap opens the set's preview.
CommonScaffold {
    id: page
    objectName: "iconSetsPage"

    property ViewRequest request: null
    readonly property alias model: vm

    title: Texts.iconSets
    isLoading: vm.running
    actions: vm.sortOffered ? [sortAction, addAction] : [addAction]

    IconSetsViewModel {
        id: vm
    }
    IconButtonData {
        id: sortAction
        objectName: "iconSetsSort"
        glyph: "sort"
        tooltip: Texts.sort
        isSelected: vm.sorting
        onPressed: vm.toggleSorting()
    }
    IconButtonData {
        id: addAction
        objectName: "iconSetsAdd"
        glyph: "formAdd"
        tooltip: Texts.add
        onPressed: addMenu.openAt(Qt.point(addMenu.width, 0), false)
    }
    ContextMenuRegion {
        id: addMenu
        objectName: "iconSetsAddMenu"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 1
        height: 1
        items: [
            CommonPopupMenuItem {
                objectName: "iconSetsImportUrl"
                label: Texts.importUrl
                icon: "globe"
                onPressed: vm.importFromUrl()
            },
            CommonPopupMenuItem {
                objectName: "iconSetsImportFile"
                label: Texts.importFile
                icon: "document"
                onPressed: vm.importFromFile()
            }
        ]
    }

    NullStatus {
        objectName: "iconSetsEmpty"
        anchors.fill: parent
        visible: vm.state === IconSetsViewModel.Empty
        illustration: NullStatusIllustration.Icons
        message: Texts.nullTip(Texts.iconSets)
    }

    SortableList {
        id: list
        objectName: "iconSetsList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        visible: vm.state === IconSetsViewModel.Ready
        clip: true
        topMargin: FloatingBarScope.inset
        bottomMargin: 16 + BottomInsetScope.inset
        source: vm.rows
        sorting: vm.sorting
        onReordered: (from, to) => vm.move(from, to)
        row: IconSetRowItem {
            count: list.count // qmllint disable compiler
            setsModel: vm // qmllint disable compiler
        }
    }
}
