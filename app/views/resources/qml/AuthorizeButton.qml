import QtQuick
import Tarnwick.Ui

// The location permission's button: "Authorized" in the filled colours once granted, "Tap to
// authorize" in the error-container colours before; as wide as the wider of the two, always
// enabled, and it gives a little under the finger.
Rectangle {
    id: root

    property bool granted: false
    signal pressed()

    objectName: "onDemandAuthorize"
    implicitWidth: Math.max(80, Math.max(probeOn.implicitWidth, probeOff.implicitWidth) + 28)
    implicitHeight: Math.max(40, label.implicitHeight + 16)
    radius: height / 2
    color: root.granted ? Theme.colors.primary : Theme.colors.errorContainer
    scale: touch.pressed ? 0.94 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: root.pressed()
    Keys.onSpacePressed: root.pressed()
    Keys.onReturnPressed: root.pressed()

    Behavior on scale {
        NumberAnimation {
            duration: root.MediaScope.disableAnimations ? 0 : 160
            easing.type: Easing.OutBack
        }
    }
    AppText {
        id: label
        anchors.centerIn: parent
        role: AppTextStyle.Subheadline
        color: root.granted ? Theme.colors.onPrimary : Theme.colors.onErrorContainer
        text: root.granted ? Texts.authorized : Texts.tapToAuthorize
    }
    AppText {
        id: probeOn
        visible: false
        role: AppTextStyle.Subheadline
        text: Texts.authorized
    }
    AppText {
        id: probeOff
        visible: false
        role: AppTextStyle.Subheadline
        text: Texts.tapToAuthorize
    }
    TapHandler {
        id: touch
        onTapped: root.pressed()
    }
}
