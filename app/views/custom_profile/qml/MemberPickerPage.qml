import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// What a group can still take, by category: built-in targets, auto-include, local proxies, the
// profile's other groups, the library's providers and the saved filters (as filters and as
// exclude filters). A tap adds or takes back one member (a filter's every part).
CommonScaffold {
    id: page
    objectName: "memberPickerPage"

    property GroupEditorViewModel editor
    readonly property alias model: picker

    title: Texts.addNodes

    MemberPickerModel {
        id: picker
        editor: page.editor
    }

    NullStatus {
        anchors.fill: parent
        visible: picker.empty
        illustration: NullStatusIllustration.Data
        message: Texts.noData
    }

    ListView {
        id: list
        objectName: "memberPickerList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 24 + BottomInsetScope.inset
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: picker.entries
        section.property: "category"
        section.delegate: ListHeader {
            required property string section
            width: list.width
            title: section
        }
        delegate: ListRow {
            id: entry
            required property var model
            objectName: "memberPick_" + model.key
            width: list.width
            title: model.title
            subtitle: model.subtitle
            selected: model.selected
            Accessible.name: model.title
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: model.selected
            trailing: Component {
                SelectionCheck {
                    visible: entry.model.selected
                }
            }
            onTapped: picker.toggle(model.key)
        }
    }
}
