import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Editor

// Adding or editing one proxy group: the issue banner, name, type and icon, the members and, for
// a stored group, Delete. The members are the list itself, so a group of thousands builds only
// the rows in sight. The view model holds the working copy and decides the save.
CommonScaffold {
    id: view
    objectName: "editProxyGroupView"

    property string profileId
    property string groupId
    readonly property alias model: vm
    readonly property alias saveAction: saveData
    readonly property IconButtonData quickEditData: quickEditAction
    readonly property alias list: list

    title: vm.title
    implicitWidth: 440
    confirmAction: saveData
    actions: [quickEditAction]
    Keys.onEscapePressed: BaseNavigator.pop(view)

    IconButtonData {
        id: saveData
        glyph: "check"
        tooltip: Texts.save
        isLoading: vm.saving
        onPressed: vm.save()
    }
    IconButtonData {
        id: quickEditAction
        glyph: "formPencil"
        tooltip: Texts.quickEdit
        onPressed: vm.quickEdit()
    }

    GroupEditorViewModel {
        id: vm
        groupId: view.groupId
        profileId: view.profileId
        onCloseRequested: BaseNavigator.pop(view)
    }

    ListView {
        id: list
        objectName: "groupEditorList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 20 + BottomInsetScope.inset
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        // Until the user scrolls, the list stays at its top while the banner grows or shrinks.
        property bool moved: false
        onMovementStarted: moved = true
        model: vm.members
        header: GroupEditorHead {
            width: list.width // qmllint disable compiler
            editor: vm // qmllint disable compiler
        }
        delegate: CustomMemberRow {
            width: list.width // qmllint disable compiler
            editor: vm // qmllint disable compiler
            // The add row closes the members' group.
            count: list.count + 1 // qmllint disable compiler
        }
        footer: GroupEditorFoot {
            width: list.width // qmllint disable compiler
            editor: vm // qmllint disable compiler
            memberCount: list.count // qmllint disable compiler
            onAddNodes: vm.openNodePicker() // qmllint disable compiler
        }
    }

    Binding {
        target: list
        property: "contentY"
        value: list.originY - list.topMargin
        when: !list.moved
        restoreMode: Binding.RestoreNone
    }

    // Opens the configuration editor that the quick edit asks for.
    EditorHost {}
}
