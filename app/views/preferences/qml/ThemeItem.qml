import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The theme row of the account page's settings: opens the theme page as a full page; not shown
// while this build has no theme page.
ListRow {
    id: row
    objectName: "themeItem"

    visible: themePage.built
    action: ListAction.Open
    title: Texts.theme
    Accessible.name: Texts.theme
    leading: Component { IconTile { glyph: "prefsBrush"; size: 36 } }
    onTapped: BaseNavigator.push(row, Qt.createComponent(themePage.url))

    ViewFile {
        id: themePage
        file: "ThemeView.qml"
    }
}
