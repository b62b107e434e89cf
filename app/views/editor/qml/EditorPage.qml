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

    titleItem: Component { EditorTitleField {} }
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
        sequence: "Ctrl+S"
        autoRepeat: false
        onActivated: vm.save()
    }

    // Find from anywhere in the page: the title, the bar's own fields. In the text the area takes
    // these keys first and shows the bar itself, so nothing here listens to it for them.
    Shortcut {
        sequences: ["Ctrl+F"]
        enabled: vm.documentShown
        onActivated: findPanel.model.show(false)
    }
    Shortcut {
        sequences: ["Ctrl+Alt+F"]
        enabled: vm.documentShown
        onActivated: findPanel.model.show(true)
    }

    IconButtonData {
        id: searchAction
        objectName: "editorSearchAction"
        glyph: "search"
        tooltip: Texts.search
        enabled: vm.documentShown
        onPressed: findPanel.model.show(false)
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

        // While find is active its bar sits under the page bar and the text starts 8 px below it.
        FindPanel {
            id: findPanel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: implicitHeight
            z: 1
            topMargin: page.barBottom
            controller: vm.controller
            readOnly: vm.readOnly
        }
        CodeEditor {
            id: editor
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.top: findPanel.model.active ? findPanel.bottom : parent.top
            findController: findPanel.model.findController
            suggestionsOpen: completionModel.active
            onCompletionTyped: text => completionModel.typed(text)
            onCompletionMove: step => completionModel.moveSelection(step)
            onCompletionAccept: completionModel.accept(-1)
            onCompletionClose: completionModel.close()
            visible: vm.documentShown
            controller: vm.controller
            readOnly: vm.readOnly
            lineWrap: vm.lineWrap
            fontPixelSize: vm.fontPixelSize
            language: vm.language
            topPadding: findPanel.model.active ? 8 : page.barBottom
            accessibleName: vm.titleText !== "" ? vm.titleText : Texts.unnamed
        }
        // The completion list hangs from the caret, in the editor's own coordinates.
        CompletionPopupModel {
            id: completionModel
            controller: vm.controller
            request: page.request
            readOnly: vm.readOnly
            focused: editor.textFocused
            caretRect: editor.caretRect
            areaSize: Qt.size(editor.width, editor.height)
            topInset: editor.topPadding
            fontPixelSize: vm.fontPixelSize
            fontFamily: editor.fontFamily
        }
        Item {
            anchors.fill: editor
            z: 2
            CompletionPopup { model: completionModel }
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
