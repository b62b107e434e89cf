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
            width: list.width // qmllint disable compiler
            title: section
        }
        // The roles stand on a holder of their own: title, subtitle and selected are the row's own
        // properties too.
        delegate: Item {
            id: entry
            required property string key
            required property string title
            required property string subtitle
            required property bool selected
            objectName: "memberPick_" + key
            width: list.width // qmllint disable compiler
            implicitHeight: pick.implicitHeight
            ListRow {
                id: pick
                anchors.fill: parent
                title: entry.title
                subtitle: entry.subtitle
                selected: entry.selected
                Accessible.name: entry.title
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: entry.selected
                trailing: Component {
                    SelectionCheck {
                        visible: entry.selected // qmllint disable compiler
                    }
                }
                onTapped: picker.toggle(entry.key) // qmllint disable compiler
            }
        }
    }
}
