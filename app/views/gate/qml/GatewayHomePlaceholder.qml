import QtQuick
import Tarnwick.Ui

// Stands in for the navigation shell in builds that do not have it.
Item {
    AppText {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        role: AppTextStyle.Callout
        color: Theme.colors.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "The navigation shell is not available in this build."
    }
}
