import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The code-editor component: the text area, the size of the viewport, inside a flickable that
// only carries the scroll offsets (the area asks it to scroll to keep the caret in view); the
// scrollbar's hint names the line at the top. Code reads left to right, so the editor does not
// mirror inside a right-to-left page. Keys the area has no use for (Escape with nothing to
// close) go on to the page.
FocusScope {
    id: editor
    objectName: "codeEditor"

    property var controller: null
    property bool readOnly: true
    property bool lineWrap: false
    property int fontPixelSize: 16
    property string language: "yaml"
    property real topPadding: 0
    property real bottomPadding: 0
    property string accessibleName
    property var findController: null
    property bool suggestionsOpen: false
    readonly property alias area: area
    // Where the completion list hangs, and what it measures with.
    readonly property rect caretRect: area.caretRect
    readonly property string fontFamily: area.fontFamily
    readonly property bool textFocused: area.activeFocus
    readonly property alias flickable: flick

    signal completionTyped(string text)
    signal completionMove(int step)
    signal completionAccept()
    signal completionClose()

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // The text menu: a secondary click on the text opens it where the pointer is.
    ContextMenuRegion {
        id: textMenu
        objectName: "codeEditorMenu"
        anchors.fill: parent
        items: [
            CommonPopupMenuItem {
                objectName: "codeEditorCut"
                label: Texts.cut
                enabled: !editor.readOnly
                onPressed: area.cutSelection()
            },
            CommonPopupMenuItem {
                objectName: "codeEditorCopy"
                label: Texts.copy
                onPressed: area.copySelection()
            },
            CommonPopupMenuItem {
                objectName: "codeEditorPaste"
                label: Texts.paste
                enabled: !editor.readOnly
                onPressed: area.pasteClipboard()
            },
            CommonPopupMenuItem {
                objectName: "codeEditorSelectAll"
                label: Texts.selectAll
                onPressed: area.selectAllText()
            }
        ]
    }

    Flickable {
        id: flick
        objectName: "codeEditorFlickable"
        anchors.fill: parent
        clip: true
        contentWidth: area.contentWidth
        contentHeight: area.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: editor.lineWrap ? Flickable.VerticalFlick : Flickable.HorizontalAndVerticalFlick

        CodeArea {
            id: area
            objectName: "codeArea"
            // Stays over the viewport: the area scrolls its own text.
            x: flick.contentX
            y: flick.contentY
            width: flick.width
            height: flick.height
            contentX: flick.contentX
            contentY: flick.contentY
            focus: true
            controller: editor.controller
            readOnly: editor.readOnly
            findController: editor.findController
            suggestionsOpen: editor.suggestionsOpen
            onCompletionTyped: text => editor.completionTyped(text)
            onCompletionMove: step => editor.completionMove(step)
            onCompletionAccept: editor.completionAccept()
            onCompletionClose: editor.completionClose()
            lineWrap: editor.lineWrap
            fontPixelSize: editor.fontPixelSize
            language: editor.language
            topPadding: editor.topPadding
            bottomPadding: editor.bottomPadding
            fontFamily: "JetBrainsMono"
            textColor: Theme.colors.onSurface
            backgroundColor: Theme.colors.surface
            caretColor: Theme.colors.primary
            selectionColor: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g,
                                    Theme.colors.primary.b, 0.3)
            onScrollRequested: (x, y) => { flick.contentX = x; flick.contentY = y }
            onContextMenuRequested: position => textMenu.openAt(area.mapToItem(textMenu, position))
            Accessible.role: Accessible.EditableText
            Accessible.name: editor.accessibleName
            Accessible.readOnly: editor.readOnly
        }
    }

    FloatingScrollbar {
        anchors.fill: parent
        flickable: flick
        labelOf: function (fraction) { return area.lineIndicator + " / " + area.lineCount }
    }
}
