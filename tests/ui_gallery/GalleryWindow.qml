import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// One gallery page (a Gallery<Page>.qml file of this folder) in two seed colours side by side
// (stacked when compact), in the chosen brightness and direction.
Window {
    id: win

    required property bool dark
    required property bool rtl
    required property string page
    property int galleryWidth: 1200
    readonly property bool compact: galleryWidth < 600

    width: galleryWidth
    height: columns.implicitHeight + 32
    visible: true
    title: "Tarnwick.Ui gallery"
    color: GalleryThemes.theme("#0F6B57", win.dark).colors.surface
    // On the window's own item, so popups in its overlay take it too.
    Theme.theme: GalleryThemes.theme("#0F6B57", win.dark)

    Item {
        id: root
        anchors.fill: parent
        LayoutMirroring.enabled: win.rtl
        LayoutMirroring.childrenInherit: true
        ViewScope.size: Qt.size(win.width, win.height)
        ViewScope.isMobile: win.compact
        ViewScope.windowControls: win.compact ? Qt.size(0, 0) : Qt.size(78, 32)
        MediaScope.paddingTop: 28

        Grid {
            id: columns
            x: 16
            y: 16
            columns: win.compact ? 1 : 2
            spacing: 16

            Repeater {
                model: ["#0F6B57", "#6750A4"]
                GalleryColumn {
                    required property string modelData
                    required property int index
                    width: win.compact ? win.width - 32 : (win.width - 48) / 2
                    seed: modelData
                    dark: win.dark
                    page: win.page
                    focusDemo: index === 0
                }
            }
        }
    }
}
