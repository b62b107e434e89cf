import QtQuick
import Tarnwick.Ui

// One key of a combination: its label centred on a rounded plate; large in the recorder, small
// in the page's rows, red when the system refused the binding, bare for the placeholder.
Rectangle {
    id: cap

    property string label
    property bool large: false
    property bool error: false
    property bool placeholder: false

    implicitWidth: Math.max(large ? 44 : 26, text.implicitWidth + (large ? 20 : 12))
    implicitHeight: large ? 44 : 26
    radius: large ? 16 : 8
    color: placeholder ? "transparent"
           : error ? Theme.colors.errorContainer
           : Theme.colors.surfaceColor(SurfaceLevel.Block)
    Accessible.role: Accessible.StaticText
    Accessible.name: cap.label

    AppText {
        id: text
        anchors.centerIn: parent
        role: cap.large ? AppTextStyle.Headline : AppTextStyle.Caption1
        emphasized: !cap.large
        color: cap.error ? Theme.colors.onErrorContainer : Theme.colors.onSurfaceVariant
        textFormat: Text.PlainText
        text: cap.label
    }
}
