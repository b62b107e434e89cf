import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// Adding or editing one proxy of the pool, field by field for its type: the issue banner, then
// the rows of the typed proxy form section by section; the quick edit takes it as a share link. The view model holds the proxy in its
// scope and decides every row, each choice and the save; this page only shows and forwards.
CommonScaffold {
    id: view
    objectName: "editCustomProxyView"

    // The stored proxy's id; empty for a new one.
    property string proxyId
    readonly property alias model: vm
    readonly property alias list: list
    readonly property IconButtonData quickEditData: quickEditAction

    title: vm.title
    // A form sheet takes the page's implicit size (up to its cap): the rows scroll inside it.
    implicitWidth: 440
    implicitHeight: 640
    confirmAction: saveData
    actions: [quickEditAction]
    Keys.onEscapePressed: BaseNavigator.pop(view)

    IconButtonData {
        id: quickEditAction
        glyph: "formPencil"
        tooltip: Texts.quickEdit
        onPressed: vm.quickEdit()
    }

    IconButtonData {
        id: saveData
        glyph: "check"
        tooltip: Texts.save
        isLoading: vm.saving
        onPressed: vm.save()
    }

    ProxyEditorViewModel {
        id: vm
        proxyId: view.proxyId
        onSaved: BaseNavigator.pop(view)
        onDeleted: BaseNavigator.pop(view)
    }

    // A setting's values and entries open on this sheet's navigator.
    ProxyValuesHost {}

    ListView {
        id: list
        objectName: "proxyEditorList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 20 + BottomInsetScope.inset
        clip: true
        // Few rows, each with its own input: a row keeps its delegate, and its typing.
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        // Until the user scrolls, the list stays at its top while the banner grows or shrinks.
        property bool moved: false
        onMovementStarted: moved = true
        model: vm.rows
        header: ErrorBanner {
            objectName: "proxyEditorBanner"
            width: list.width // qmllint disable compiler
            message: vm.issues // qmllint disable compiler
        }
        delegate: ProxyFormRowItem {
            width: list.width // qmllint disable compiler
            editor: vm // qmllint disable compiler
        }
    }

    Binding {
        target: list
        property: "contentY"
        value: list.originY - list.topMargin
        when: !list.moved
        restoreMode: Binding.RestoreNone
    }
}
