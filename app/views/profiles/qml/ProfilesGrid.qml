pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// The library's cards: a handful of uneven count per row, or many. A GridView over the keyed
// model reuses its cards, so a change reaches only the cards it touches. The paddings are its
// margins: the reveal scroll measures the content with them (from -topMargin).
GridView {
    id: grid
    objectName: "profilesGrid"

    required property ProfilesViewModel vm
    required property ProfilesPageFlow pageFlow
    required property real itemHeight
    required property real spacing
    required property real paddingTop
    required property real paddingBottom
    required property int columns

    cellWidth: width / columns
    cellHeight: itemHeight + spacing
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    reuseItems: true
    model: vm.cards
    onHeightChanged: pageFlow.revealSelected()
    topMargin: paddingTop
    // The last row's cell already holds one spacing.
    bottomMargin: paddingBottom - spacing
    delegate: ProfileCard {
        GridView.onPooled: pooled = true
        GridView.onReused: pooled = false
        width: grid.cellWidth - grid.spacing
        height: grid.itemHeight
        onSelect: grid.vm.select(key)
        onEdit: grid.pageFlow.openEdit(key)
        onRename: grid.pageFlow.openRename(key)
        onExtend: grid.pageFlow.openExtend(key)
        onPreview: grid.pageFlow.openPreview(key)
        onSync: grid.vm.sync(key)
        onCopyLink: grid.vm.copyLink(key)
        onShowQr: grid.pageFlow.openQr(key)
        onExportFile: grid.vm.exportFile(key)
        onRemove: grid.vm.askDelete(key)
    }
}
