pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A combination as key caps in a row, 8 apart when large and 4 when small.
Row {
    id: caps

    property var parts: []
    property bool large: false
    property bool error: false

    spacing: large ? 8 : 4
    // A combination reads Ctrl, Alt, V in every language; a right-to-left page does not turn it.
    LayoutMirroring.enabled: false

    Repeater {
        model: caps.parts
        KeyCap {
            required property string modelData
            label: modelData
            large: caps.large
            error: caps.error
        }
    }
}
