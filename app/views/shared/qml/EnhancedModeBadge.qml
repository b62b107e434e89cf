import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// A pill that tells whether enhanced mode is on: a dot and "Enhanced mode" in the primary
// colour, or "Normal mode" in the quiet colour.
Item {
    id: root

    readonly property bool enhanced: modeState.enabled
    readonly property color tint: enhanced ? Theme.colors.primary : Theme.colors.onSurfaceVariant

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    EnhancedModeState {
        id: modeState
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        mirrored: root.LayoutMirroring.enabled
    }
    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - 24)
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: root.tint
        }
        AppText {
            id: label
            objectName: "enhancedModeText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - 24 - 16))
            role: AppTextStyle.Footnote
            emphasized: true
            color: root.tint
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.enhanced ? Texts.enhancedMode : Texts.enhancedModeNormal
            // The pill says it already: read once.
            Accessible.ignored: true
        }
    }
}
