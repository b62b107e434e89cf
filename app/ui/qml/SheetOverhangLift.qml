import QtQuick
import Tarnwick.Ui

// Keeps the bottom part of a sheet's page in place while the sheet is dragged toward closing:
// it rises by the sheet's lift.
Item {
    id: lift

    readonly property QtObject source: SheetHooks.overhang
    readonly property real amount: liftOf(source)

    // The hook holds whatever sheet model is above; it is read by name.
    function liftOf(hook) { // qmllint disable compiler
        return hook && hook.lift !== undefined ? hook.lift : 0 // qmllint disable compiler
    }

    transform: Translate {
        y: -lift.amount
    }
}
