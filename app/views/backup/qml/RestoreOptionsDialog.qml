import QtQuick
import Tarnwick.Ui

// Which data a restore brings back: profiles only, or everything; dismissing it restores
// nothing. Closes with the option's name.
CommonDialog {
    id: dialog
    objectName: "restoreOptions"

    title: Texts.restore

    Column {
        width: 288
        ListRow {
            objectName: "restoreOnlyProfiles"
            title: Texts.restoreOnlyConfig
            Accessible.name: Texts.restoreOnlyConfig
            onTapped: dialog.close("onlyProfiles")
        }
        ListRow {
            objectName: "restoreAll"
            title: Texts.restoreAllData
            Accessible.name: Texts.restoreAllData
            onTapped: dialog.close("all")
        }
    }
}
