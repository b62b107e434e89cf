import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The code-editor component: the text area, the size of the viewport, inside a flickable that
// only carries the scroll offsets; the scrollbar's hint names the line at the top. Code reads
// left to right, so the editor does not mirror inside a right-to-left page.
Item {
    id: editor
    objectName: "codeEditor"

    property var controller: null
    property bool readOnly: true
    property bool lineWrap: false
    property int fontPixelSize: 16
    property real topPadding: 0
    property real bottomPadding: 0
    property string accessibleName
    readonly property alias area: area
    readonly property alias flickable: flick

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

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
            controller: editor.controller
            readOnly: editor.readOnly
            lineWrap: editor.lineWrap
            fontPixelSize: editor.fontPixelSize
            topPadding: editor.topPadding
            bottomPadding: editor.bottomPadding
            fontFamily: "JetBrainsMono"
            textColor: Theme.colors.onSurface
            backgroundColor: Theme.colors.surface
            caretColor: Theme.colors.primary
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
