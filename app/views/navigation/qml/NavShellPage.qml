import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared

// One top-level page of the shell, kept alive once built: its page from the shell's page table
// (or an empty state naming what this build lacks), in its own navigator outside the compact layout so that pages
// it opens stay beside the sidebar; inactive pages keep their state but take no focus.
Item {
    id: root

    required property HomeShellModel model
    required property string label
    required property bool active
    required property bool wanted
    readonly property Navigator navigator: navigatorLoader.item as Navigator
    readonly property Item page: keep.item

    PageActivityScope.active: root.active

    // Back reaches the pages this page opened on its own navigator.
    NavShellBackLink {
        model: root.model
        label: root.label
        navigator: root.navigator
    }
    enabled: root.active

    KeyboardInsetHold {
        id: hold
        anchors.fill: parent

        FocusScope {
            id: pageFocus
            anchors.fill: parent
            focus: root.active

            // Pages that a page opens stay inside the content area beside the sidebar.
            Loader {
                id: navigatorLoader
                anchors.fill: parent
                active: !root.model.compact
                sourceComponent: Navigator {
                    objectName: root.label + "_navigator" // qmllint disable compiler
                    initialPage: Component {
                        Item {
                            id: holder
                            Component.onCompleted: keep.host = holder // qmllint disable compiler
                        }
                    }
                }
            }
            Item {
                id: compactHolder
                anchors.fill: parent
                visible: root.model.compact
            }
        }
    }

    // The pages this page's view models open by id go on its own navigator, or from its place
    // on the window's in the compact layout; only the shown page takes requests.
    ViewRequestHost {
        table: root.model.pages
        active: root.active
        from: root.navigator ?? compactHolder
    }
    // The settings pages' list editors and add sheets, from the same place.
    SettingsPagesHost {
        active: root.active
        from: root.navigator ?? compactHolder
    }
    // The configuration editor for a page that has no host of its own (the settings pages' quick
    // edits, the rule providers' files); a page's own host, made later, wins while it stands.
    EditorHost {
        active: root.active
        from: root.navigator ?? compactHolder
    }

    KeepScope {
        id: keep
        key: root.label
        wanted: root.wanted
        visible: false
        host: compactHolder
        sourceComponent: root.pageComponent ?? missing
        // The services page shows the exit-IP section above its content.
        onItemChanged: {
            if (item && root.pageHeader && item.hasOwnProperty("header"))
                item.header = root.pageHeader // qmllint disable compiler
        }
    }
    Connections {
        target: root.model
        function onLayoutChanged() {
            if (root.model.compact)
                keep.host = compactHolder
        }
    }

    readonly property Component pageComponent: root.model.pageOf(root.label)
    readonly property Component pageHeader: root.model.headerOf(root.label)

    Component {
        id: missing
        NullStatus {
            objectName: "missingPage_" + root.label // qmllint disable compiler
            title: root.label + " is not available in this build." // qmllint disable compiler
            skipEntrance: true
        }
    }
}
