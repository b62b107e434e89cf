import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// One gallery page under one seed colour.
SurfacePlane {
    id: column

    property color seed
    property bool dark
    property bool focusDemo: false
    property string page: "Basics"

    Theme.theme: GalleryThemes.theme(seed, dark)
    MeasureScope.measure: GalleryThemes.measure(Theme.theme, 1.0)
    level: SurfaceLevel.Page
    radius: 24
    implicitHeight: body.implicitHeight + 32

    Column {
        id: body
        x: 16
        y: 16
        width: column.width - 32
        spacing: 20

        AppText {
            role: AppTextStyle.Title2
            emphasized: true
            text: "Seed " + GalleryThemes.hex(column.seed) + (column.dark ? " · dark" : " · light")
        }


        Loader {
            id: pageLoader
            width: parent.width
            source: "Gallery" + column.page + ".qml"
            onLoaded: {
                if ("focusDemo" in item)
                    item.focusDemo = Qt.binding(() => column.focusDemo)
            }
        }
    }
}
