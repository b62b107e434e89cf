import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// A settings page's add sheet: its keys not chosen yet, each leaving the sheet once chosen; the
// sheet goes after the last.
SelectionSheet {
    id: sheet
    objectName: "settingsAddSheet"

    property SettingsPage page: null

    title: page ? page.addTitle : ""
    entries: page ? page.addSheet() : null
    removeOnSelect: true
    onSelected: value => {
        if (sheet.page)
            sheet.page.add(String(value))
    }
}
