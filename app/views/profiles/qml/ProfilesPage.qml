import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// The profile library: a bar with update-all and sort, the grid of cards (or the empty state),
// and the way to add a profile from a URL or a file. The view model holds the page's logic and
// the flow its dialogs and sheets; this file composes and binds.
CommonScaffold {
    id: page
    objectName: "profilesPage"

    title: Texts.profiles
    isLoading: vm.loading || vm.updatingAll || vm.adding
    actions: vm.state === ProfilesViewModel.Empty ? [] : pageActions
    property list<IconButtonData> pageActions: [
        IconButtonData {
            glyph: "profilesUpdate"
            tooltip: Texts.update
            onPressed: vm.updateAll()
        },
        IconButtonData {
            glyph: "profilesSort"
            tooltip: Texts.profilesSort
            onPressed: flow.openSort()
        }
    ]
    readonly property IconButtonData updateAction: pageActions[0]
    readonly property IconButtonData sortAction: pageActions[1]

    readonly property alias model: vm
    readonly property real textScale: MediaScope.textScale > 0 ? MediaScope.textScale : 1
    readonly property real spacing: vm.spacingFor(textScale)
    readonly property int columns: Math.max(1, vm.columnsFor(status.width, textScale))
    readonly property real itemHeight: headlineProbe.height + 4 + footnoteProbe.height + 20
    readonly property real paddingTop: flick.FloatingBarScope.inset + 8
    // Room below the last row for the floating add button.
    readonly property real paddingBottom: BottomInsetScope.inset + 16 + addMenu.height + 16

    ProfilesViewModel {
        id: vm
    }
    ProfilesPageFlow {
        id: flow
        viewModel: vm
        columns: page.columns
        itemHeight: page.itemHeight
        spacing: page.spacing
        paddingTop: page.paddingTop
        paddingBottom: page.paddingBottom
        viewport: flick.height
        contentY: flick.contentY
        // The content as the reveal measures it: the rows with the margins around them.
        originY: flick.originY - flick.topMargin
        contentHeight: flick.contentHeight + flick.topMargin + flick.bottomMargin
        onScrollTo: y => flick.contentY = y
    }
    CustomProfileCreator {
        id: creator
        onCreated: id => flow.openCustom(id)
    }
    // What the flow opens, from the page's place.
    ViewRequestHost {
        table: ProfilesPages {}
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
        empty: vm.state === ProfilesViewModel.Empty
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

        ProfilesGrid {
            id: flick
            x: 16
            width: parent.width - 32 + page.spacing
            height: parent.height
            vm: vm
            pageFlow: flow
            columns: page.columns
            itemHeight: page.itemHeight
            spacing: page.spacing
            paddingTop: page.paddingTop
            paddingBottom: page.paddingBottom
        }
    }

    // Adding a profile: from a subscription URL or from a file, or an empty one built here.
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
                onPressed: flow.openAddUrl()
            },
            CommonPopupMenuItem {
                objectName: "profilesImportFile"
                label: Texts.importFile
                icon: "document"
                onPressed: vm.addFromFile()
            },
            CommonPopupMenuItem {
                objectName: "profilesAddCustom"
                label: Texts.custom
                icon: "formPencil"
                onPressed: creator.create()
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

    Component.onCompleted: flow.revealSelected()
}
