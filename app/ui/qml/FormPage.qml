import QtQuick
import Tarnwick.Ui

// The page frame of a form: the page scaffold with the title, the further actions and the
// check-mark save action as its confirm action (busy and inert while `saving`), over one list:
// the error banner and the sections.
CommonScaffold {
    id: page

    // The save action's tooltip.
    property string saveText: Texts.save
    property string errorText
    property bool saving: false
    default property alias content: rows.data
    readonly property alias banner: banner
    readonly property alias flickable: flick
    readonly property alias saveAction: saveData

    signal save()

    // Runs the save action as its button would.
    function submit() {
        if (!page.saving)
            page.save()
    }

    implicitWidth: 440
    confirmAction: saveData
    Keys.onEscapePressed: BaseNavigator.pop(page)

    IconButtonData {
        id: saveData
        glyph: "check"
        tooltip: page.saveText
        isLoading: page.saving
        onPressed: page.submit()
    }

    body: Flickable {
        id: flick
        objectName: "formPageList"
        readonly property real topInset: FloatingBarScope.inset
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        implicitHeight: list.implicitHeight
        contentWidth: width
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: list
            x: 16
            width: flick.width - 32
            topPadding: flick.topInset
            bottomPadding: 20 + BottomInsetScope.inset
            ErrorBanner {
                id: banner
                width: list.width
                message: page.errorText
            }
            Column {
                id: rows
                width: list.width
            }
        }
    }
}
