import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The font family: the default face, then the installed families, each drawn in its own face
// once its turn comes (one a frame). Choosing writes at once; the page stays open.
CommonScaffold {
    id: view
    objectName: "fontFamilyView"

    readonly property alias model: vm

    title: Texts.fontFamily
    implicitWidth: 420

    FontFamilyViewModel {
        id: vm
    }

    NullStatus {
        objectName: "fontsLoading"
        anchors.fill: parent
        visible: vm.state === FontFamilyViewModel.Loading
        illustration: NullStatusIllustration.Fonts
    }

    SearchField {
        id: search
        objectName: "fontSearch"
        visible: vm.searchOffered
        x: 16
        y: FloatingBarScope.inset + 8
        width: parent.width - 32
        onQueryChanged: query => vm.query = query
    }

    ListView {
        id: list
        objectName: "fontList"
        visible: vm.state !== FontFamilyViewModel.Loading
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset + 8 + (search.visible ? search.height + 8 : 0)
        bottomMargin: BottomInsetScope.inset + 16
        clip: true
        reuseItems: true
        model: vm.rows
        currentIndex: vm.selectedRow
        section.property: "section"
        section.delegate: ListHeader {
            required property string section
            width: list.width // qmllint disable compiler
            visible: section.length > 0
            height: visible ? implicitHeight : 0
            title: section
        }
        Component.onCompleted: if (vm.selectedRow >= 0) list.positionViewAtIndex(vm.selectedRow, ListView.Contain)
        delegate: ListRow {
            id: row
            required property string key
            required property string family
            required property string label
            required property bool selected
            readonly property bool faceShown: family.length > 0 && FontFaceTurns.revision >= 0
                                              && FontFaceTurns.shown(family)
            objectName: "font_" + key
            width: list.width // qmllint disable compiler
            title: label
            // The family's name in its own face once its turn has come.
            titleFamily: row.faceShown ? row.family : ""
            onTapped: vm.choose(key) // qmllint disable compiler
            Component.onCompleted: FontFaceTurns.request(row, row.family)
            ListView.onReused: FontFaceTurns.request(row, row.family)
            trailing: Component {
                SelectionCheck { visible: row.selected } // qmllint disable compiler
            }
        }
    }
}
