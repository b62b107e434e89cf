import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The sort sheet: the profiles as they were when it opened, reordered by dragging a row after a
// long press (or by its handle with the keys); Save closes it answering the ids in their new
// order.
CommonScaffold {
    id: sheet
    objectName: "profilesSortSheet"

    title: Texts.profilesSort
    confirmAction: IconButtonData {
        glyph: "check"
        tooltip: Texts.save
        onPressed: sheet.submit()
    }

    property ViewRequest request: null
    // The cards as they were when the sheet opened (a row model).
    property var profiles: null

    function submit() {
        if (sheet.request)
            sheet.request.answerOrder(list.rowModel.keys())
        BaseNavigator.pop(sheet)
    }

    implicitWidth: 420
    implicitHeight: FloatingBarScope.inset + list.contentHeight + 40

    SortableList {
        id: list
        objectName: "profilesSortList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset + 8
        bottomMargin: BottomInsetScope.inset + 32
        clip: true
        grouped: true
        sorting: true
        keyRole: "key"
        source: sheet.profiles
        row: SortableRow {
            id: entry
            required property string label
            ListRow {
                width: entry.width
                title: entry.label
                sortIndex: entry.index
                sorting: entry.sorting
                sortList: entry.list
            }
        }
    }
}
