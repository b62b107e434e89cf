import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// Opens the exit-address sheet when the home or service pages ask for a probe key: inside an open
// sheet as its next page, elsewhere as a new sheet.
Item {
    id: root

    ExitIpSheetHostModel {
        onOpenRequested: probeKey => Sheets.showInSheet(root, sheet, {probeKey: probeKey})
    }
    Component {
        id: sheet
        ExitIpSheet {}
    }
}
