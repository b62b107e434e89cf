import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// A choice's thumbnail: the lower 66 of the 96 × 128 miniature (the bar and the page above it),
// scaled to 480/11 × 30, with corners of 8.
Item {
    id: root

    required property PreviewChoice choice

    implicitWidth: 480 / 11
    implicitHeight: 30
    clip: true
    Accessible.ignored: true

    MiniScreen {
        id: screen
        width: 96
        height: 128
        scale: 30 / 66
        transformOrigin: Item.TopLeft
        y: -(128 - 66) * scale
        // The thumbnail's corners of 8, in the miniature's own units.
        cornerRect: Qt.rect(0, 128 - 66, 96, 66)
        cornerRadius: 8 / scale
        scheme: root.choice.scheme // qmllint disable
        secondScheme: root.choice.secondScheme // qmllint disable
        floating: root.choice.floating
        glass: root.choice.glass
        page: root.choice.page
        previousPage: root.choice.previousPage
        progress: root.choice.progress
        fade: root.choice.fade
    }
}
