import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// The profile library: a bar with update-all and sort, the grid of cards (or the empty state),
// and the way to add a profile from a URL or a file.
CommonScaffold {
    id: page
    objectName: "profilesPage"

    title: Texts.profiles
    isLoading: vm.loading || vm.updatingAll || vm.adding
    actions: vm.empty ? [] : pageActions
    property list<IconButtonData> pageActions: [
        IconButtonData {
            glyph: "profilesUpdate"
            tooltip: Texts.update
            onPressed: vm.updateAll()
        },
        IconButtonData {
            glyph: "profilesSort"
            tooltip: Texts.profilesSort
            onPressed: page.openSort()
        }
    ]
    readonly property IconButtonData updateAction: pageActions[0]
    readonly property IconButtonData sortAction: pageActions[1]

    readonly property alias model: vm
    readonly property real textScale: MediaScope.textScale > 0 ? MediaScope.textScale : 1
    readonly property real spacing: vm.spacingFor(textScale)
    readonly property real itemHeight: headlineProbe.height + 4 + footnoteProbe.height + 20
    readonly property real paddingTop: flick.FloatingBarScope.inset + 8
    // Room below the last row for the floating add button.
    readonly property real paddingBottom: BottomInsetScope.inset + 16 + addMenu.height + 16
    property bool revealScheduled: false

    ProfilesViewModel {
        id: vm
        onDeleteQuestion: function (id, text) {
            page.ask(Texts.tip, text, Texts.delete_, true, function () { vm.deleteProfile(id) })
        }
    }

    // A question with a confirm and a cancel button; `onConfirm` runs only on a confirmation.
    function ask(title, text, confirmText, destructive, onConfirm, onOther) {
        const route = Popups.showFloatingDialog(page, questionDialog, {
            title: title, message: text, confirmText: confirmText, destructive: destructive })
        if (!route) return
        route.finished.connect(function (result) {
            if (result === true) onConfirm()
            else if (onOther) onOther()
        })
    }
    function openAddUrl() {
        const route = Popups.showFloatingDialog(page, addUrlDialog, {})
        if (!route) return
        route.finished.connect(function (result) {
            if (typeof result === "string") vm.addFromUrl(result)
        })
    }
    function openSort() {
        Sheets.showSheet(page, sortSheet, { profiles: vm.profiles })
    }
    function openEdit(card) {
        // A card the view model marks not editable offers no Edit.
        if (!card.editable) return
        Sheets.showExtend(page, editView, { profileId: card.id })
    }
    function openExtend(card) {
        BaseNavigator.push(page, extendView, { profileId: card.id })
    }
    function openPreview(card) {
        BaseNavigator.push(page, previewView, { profileId: card.id })
    }
    function openRename(card) {
        const stored = vm.storedLabel(card.id)
        const route = Popups.showFloatingDialog(page, renameDialog, { value: stored })
        if (!route) return
        route.finished.connect(function (result) {
            if (typeof result === "string" && result !== stored) vm.rename(card.id, result)
        })
    }
    function openQr(card) {
        Popups.showFloatingDialog(page, qrDialog, { title: card.label, qrText: card.url })
    }
    function revealSelected() {
        if (revealScheduled || vm.currentIndex < 0 || grid.columns < 1) return
        revealScheduled = true
        // 6.4's qmllint takes Qt.callLater for a property of unknown type.
        Qt.callLater(function () { // qmllint disable type
            const offset = vm.revealOffset({
                index: vm.currentIndex, columns: grid.columns, itemHeight: page.itemHeight,
                spacing: page.spacing, paddingTop: page.paddingTop,
                paddingBottom: page.paddingBottom, viewport: flick.height,
                offset: flick.contentY, minExtent: 0,
                maxExtent: Math.max(0, flick.contentHeight - flick.height) })
            if (offset !== undefined) flick.contentY = offset
        })
    }

    AppText {
        id: headlineProbe
        visible: false
        role: AppTextStyle.Headline
        text: "Ag"
    }
    AppText {
        id: footnoteProbe
        visible: false
        role: AppTextStyle.Footnote
        text: "Ag"
    }

    NullStatusSwitcher {
        id: status
        anchors.fill: parent
        loaded: true
        empty: vm.empty
        emptyView: Component {
            Item {
                NullStatus {
                    anchors.fill: parent
                    anchors.topMargin: FloatingBarScope.inset
                    illustration: NullStatusIllustration.Profile
                    message: Texts.nullTip(Texts.profiles)
                }
            }
        }

        Flickable {
            id: flick
            objectName: "profilesGrid"
            anchors.fill: parent
            contentWidth: width
            contentHeight: grid.height + page.paddingTop + page.paddingBottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onHeightChanged: page.revealSelected()

            Grid {
                id: grid
                x: 16
                y: page.paddingTop
                width: flick.width - 32
                columns: vm.columnsFor(flick.width, page.textScale)
                rowSpacing: page.spacing
                columnSpacing: page.spacing
                Repeater {
                    model: vm.profiles
                    ProfileCard {
                        required property var modelData
                        card: modelData
                        width: (grid.width - (grid.columns - 1) * page.spacing) / grid.columns
                        height: page.itemHeight
                        onSelect: vm.select(modelData.id)
                        onEdit: page.openEdit(modelData)
                        onRename: page.openRename(modelData)
                        onExtend: page.openExtend(modelData)
                        onPreview: page.openPreview(modelData)
                        onSync: vm.sync(modelData.id)
                        onCopyLink: vm.copyLink(modelData.id)
                        onShowQr: page.openQr(modelData)
                        onExportFile: vm.exportFile(modelData.id)
                        onRemove: vm.askDelete(modelData.id)
                    }
                }
            }
        }
    }

    // Adding a profile: from a subscription URL or from a file.
    ContextMenuRegion {
        id: addMenu
        objectName: "profilesAddMenu"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: BottomInsetScope.inset + 16
        anchors.horizontalCenter: parent.horizontalCenter
        items: [
            CommonPopupMenuItem {
                objectName: "profilesImportUrl"
                label: Texts.importUrl
                icon: "globe"
                onPressed: page.openAddUrl()
            },
            CommonPopupMenuItem {
                objectName: "profilesImportFile"
                label: Texts.importFile
                icon: "document"
                onPressed: vm.addFromFile()
            }
        ]
        TonalButton {
            id: addButton
            objectName: "profilesAdd"
            glyph: "profilesAdd"
            text: Texts.addProfile
            enabled: !vm.adding
            onClicked: addMenu.openAt(Qt.point(addButton.width / 2, 0))
        }
    }

    Connections {
        target: vm
        function onProfilesChanged() { page.revealSelected() }
    }
    Component.onCompleted: revealSelected()

    Component {
        id: questionDialog
        ProfileQuestionDialog {}
    }
    Component {
        id: addUrlDialog
        InputDialog {
            objectName: "profilesAddUrlDialog"
            title: Texts.importUrl
            labelText: Texts.url
            hintText: Texts.required
            maxLength: 2048
            validator: function (text) { return vm.urlIssue(text) }
        }
    }
    Component {
        id: renameDialog
        InputDialog {
            objectName: "profilesRenameDialog"
            title: Texts.rename
            labelText: Texts.name
            maxLength: 64
            inputMethodHints: Qt.ImhNone
            validator: function (text) { return vm.validateName(text) }
        }
    }
    Component {
        id: qrDialog
        CommonDialog {
            id: qr
            property string qrText
            QrCodeView {
                text: qr.qrText
            }
            AppText {
                width: 240
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                text: Texts.shareQrcodeTip
            }
        }
    }
    Component {
        id: sortSheet
        ProfilesSortSheet {
            onSave: function (ids) { vm.saveOrder(ids) }
        }
    }
    Component {
        id: editView
        ProfileEditView {}
    }
    Component {
        id: extendView
        ProfileExtendView {}
    }
    Component {
        id: previewView
        ProfilePreviewView {}
    }
}
