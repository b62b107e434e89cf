import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// One top-level page of the shell, kept alive once built: its view file (or an empty state
// naming what this build lacks), in its own navigator outside the compact layout so that pages
// it opens stay beside the sidebar; inactive pages keep their state but take no focus.
Item {
    id: root

    required property HomeShellModel model
    required property string label
    required property bool active
    required property bool wanted
    readonly property Item navigator: navigatorLoader.item as Item
    readonly property Item page: keep.item

    PageActivityScope.active: root.active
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
                    objectName: root.label + "_navigator"
                    initialPage: Component {
                        Item {
                            id: holder
                            Component.onCompleted: keep.host = holder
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

    KeepScope {
        id: keep
        key: root.label
        wanted: root.wanted
        visible: false
        host: compactHolder
        sourceComponent: root.pageComponent && root.pageComponent.status === Component.Ready
                         ? root.pageComponent : missing
        // The services page shows the exit-IP section above its content.
        onItemChanged: {
            if (item && root.pageHeader && root.pageHeader.status === Component.Ready
                    && item.hasOwnProperty("header"))
                item.header = root.pageHeader
        }
    }
    Connections {
        target: root.model
        function onLayoutChanged() {
            if (root.model.compact)
                keep.host = compactHolder
        }
    }

    readonly property url source: root.model.pageSource(root.label)
    readonly property url headerSource: root.model.pageHeaderSource(root.label)
    readonly property Component pageComponent: String(source) !== ""
                                               ? Qt.createComponent(source) : null
    readonly property Component pageHeader: String(headerSource) !== ""
                                            ? Qt.createComponent(headerSource) : null

    Component {
        id: missing
        NullStatus {
            objectName: "missingPage_" + root.label
            title: root.model.pageFile(root.label).replace(".qml", "")
                   + " is not available in this build."
            skipEntrance: true
        }
    }
}
