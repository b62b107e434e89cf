import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// A settings page over keys the user chooses: the rows of the chosen keys with the issues above
// them and the note below, an add action that asks the page for its add sheet (chosen keys leave
// it one by one; it closes after the last), the quick edit where the page has one, and the empty
// state with its own add button while no key is chosen.
CommonScaffold {
    id: root

    required property SettingsPage page
    property alias customRows: list.customRows
    property int illustration: NullStatusIllustration.Data

    // The add action while keys are chosen (the empty state has its own button, a section its
    // add row), then the quick edit where the page has one.
    actions: root.page.empty || root.page.addsInSection
             ? (root.page.quickEditOffered ? [quickEditAction] : [])
             : (root.page.quickEditOffered ? [addAction, quickEditAction] : [addAction])

    IconButtonData {
        id: addAction
        objectName: "settingsAdd"
        glyph: "formPlus"
        tooltip: root.page.addTitle
        enabled: root.page.canAdd
        onPressed: root.page.openAddSheet()
    }
    IconButtonData {
        id: quickEditAction
        objectName: "settingsQuickEdit"
        glyph: "formPencil"
        tooltip: Texts.quickEdit
        onPressed: root.page.quickEdit()
    }

    NullStatusSwitcher {
        anchors.fill: parent
        loaded: true
        empty: root.page.empty
        emptyView: Component {
            NullStatus {
                objectName: "settingsEmpty"
                illustration: root.illustration // qmllint disable compiler
                title: root.page.emptyTitle // qmllint disable compiler
                message: root.page.note // qmllint disable compiler
                action: Component {
                    TonalButton {
                        objectName: "settingsEmptyAdd"
                        size: TonalButtonSize.Compact
                        glyph: "formPlus"
                        text: root.page.addTitle // qmllint disable compiler
                        onClicked: root.page.openAddSheet() // qmllint disable compiler
                    }
                }
            }
        }

        SettingsList {
            id: list
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            topInset: FloatingBarScope.inset + 8
            bottomInset: 16 + BottomInsetScope.inset
            page: root.page
        }
    }
}
