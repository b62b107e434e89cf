import QtQuick
import Tarnwick.Ui

// A closed element (a row, a card) that opens into a full page grown out of its own rectangle.
// The element keeps its place, hidden, while its copy flies; it comes back once the page has
// closed, and the page's result (undefined when it was popped otherwise) reaches closed().
Item {
    id: root

    // The element; it opens the page through open().
    property Component closedComponent: null
    // The page; it closes through close(result) or any pop.
    property Component openComponent: null
    property var openProperties: ({})
    // The closed surface's colour (the page colour when unset) and corner radius.
    property var closedColor: undefined
    property real closedRadius: 0
    readonly property Item closedItem: closedLoader.item as Item
    readonly property bool opened: route !== null
    property Route route: null

    signal closed(var result)

    implicitWidth: closedLoader.implicitWidth
    implicitHeight: closedLoader.implicitHeight

    function open() {
        if (root.route)
            return
        const nav = BaseNavigator.navigatorOf(root)
        if (!nav) {
            console.error("OpenContainer: no navigator around the element")
            return
        }
        const options = { source: root, closedComponent: root.closedComponent,
                          closedRadius: root.closedRadius }
        if (root.closedColor !== undefined)
            options.closedColor = root.closedColor
        root.route = nav.pushRoute(RouteKind.Container, root.openComponent, root.openProperties,
                                   function (result) { root.closed(result) }, options)
    }
    function close(result: var) {
        if (root.route && root.route.current)
            BaseNavigator.navigatorOf(root).pop(result)
    }

    Connections {
        target: root.route
        function onRemoved() { root.route = null }
    }

    Loader {
        id: closedLoader
        objectName: "containerClosed"
        anchors.fill: parent
        sourceComponent: root.closedComponent
        // Its place stays reserved while the copy is in the route.
        opacity: root.route ? 0 : 1
        enabled: !root.route
    }
}
