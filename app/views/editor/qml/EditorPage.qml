import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The configuration and script editor page: the title field, Search, Save (only with a save
// callback), the menu (undo, redo, size, word wrap) and the editor. Leaving a changed page asks
// the caller first.
CommonScaffold {
    id: page
    objectName: "editorPage"

    property var request: null
    readonly property alias model: vm
    readonly property alias editor: editor

    titleItem: Component { EditorTitleField { model: vm } }
    isLoading: vm.saving
    actions: [searchAction]
    confirmAction: vm.hasSave ? saveAction : null
    menuItems: [undoItem, redoItem, sizeItem, wrapItem]

    EditorPageViewModel {
        id: vm
        request: page.request
        onCloseRequested: BaseNavigator.pop(page)
        onCloseOverlays: Popups.closeAll(page)
        onDocumentChanged: editor.forceActiveFocus()
    }

    // Escape the editor had nothing to close for: leave, asking first when changed.
    Keys.onEscapePressed: BaseNavigator.navigatorOf(page).maybePop()

    Component.onCompleted: BaseNavigator.whenRouteSettled(page, function () { vm.routeSettled() })

    CommonPopScope {
        onPop: () => vm.leave()
    }

    Shortcut {
        sequence: StandardKey.Save
        autoRepeat: false
        onActivated: vm.save()
    }

    IconButtonData {
        id: searchAction
        objectName: "editorSearchAction"
        glyph: "search"
        tooltip: Texts.search
        // Find comes with its own panel; until then the action stays off.
        enabled: false
    }
    IconButtonData {
        id: saveAction
        objectName: "editorSaveAction"
        glyph: "check"
        tooltip: Texts.save
        enabled: vm.isDirty && !vm.saving
        onPressed: vm.save()
    }
    CommonPopupMenuItem {
        id: undoItem; label: Texts.undo; enabled: vm.canUndo; onPressed: vm.undo()
    }
    CommonPopupMenuItem {
        id: redoItem; label: Texts.redo; enabled: vm.canRedo; onPressed: vm.redo()
    }
    CommonPopupMenuItem {
        id: sizeItem
        label: Texts.fontSize
        CommonPopupMenuItem {
            label: Texts.standard; checked: vm.fontSizeIndex === 0; onPressed: vm.setFontSize(0)
        }
        CommonPopupMenuItem {
            label: Texts.large; checked: vm.fontSizeIndex === 1; onPressed: vm.setFontSize(1)
        }
        CommonPopupMenuItem {
            label: Texts.extraLarge; checked: vm.fontSizeIndex === 2; onPressed: vm.setFontSize(2)
        }
    }
    CommonPopupMenuItem {
        id: wrapItem
        label: Texts.lineWrap
        checked: vm.lineWrap
        onPressed: vm.toggleLineWrap()
    }

    Item {
        id: body
        anchors.fill: parent
        enabled: !vm.saving

        CodeEditor {
            id: editor
            anchors.fill: parent
            visible: vm.documentShown
            controller: vm.controller
            readOnly: vm.readOnly
            lineWrap: vm.lineWrap
            fontPixelSize: vm.fontPixelSize
            language: vm.language
            topPadding: page.barBottom
            accessibleName: vm.titleText !== "" ? vm.titleText : Texts.unnamed
        }
        NullStatus {
            objectName: "editorUnavailable"
            anchors.fill: parent
            anchors.topMargin: page.barBottom
            visible: vm.unavailable !== ""
            illustration: NullStatusIllustration.Error
            title: Texts.editorUnavailable
            message: vm.unavailable
        }
        CommonCircleLoading {
            anchors.centerIn: parent
            size: 48
            visible: vm.loading
        }
    }
}
