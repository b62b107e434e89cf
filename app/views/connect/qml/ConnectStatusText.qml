import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Connect

// The status under the connect button: the state, then the run time and rates, the hint or the
// pre-check step. A new state or step cross-fades in and the height follows.
Item {
    id: root

    // A ConnectPanelModel.State and Step.
    property int connectState: ConnectPanelModel.Disconnected
    property int step: ConnectPanelModel.None
    property string runTimeText: "00:00:00"

    readonly property string key: connectState + "/" + step
    readonly property bool reduced: MediaScope.disableAnimations
    property bool frontIsA: true

    implicitWidth: Math.max(a.implicitWidth, b.implicitWidth)
    implicitHeight: (frontIsA ? a : b).implicitHeight
    clip: false

    Behavior on implicitHeight {
        NumberAnimation {
            duration: root.reduced ? 0 : 300
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        }
    }

    property bool ready: false
    Component.onCompleted: {
        a.shownState = connectState
        a.shownStep = step
        ready = true
    }

    onKeyChanged: {
        if (!ready)
            return
        var incoming = frontIsA ? b : a
        var outgoing = frontIsA ? a : b
        incoming.shownState = connectState
        incoming.shownStep = step
        frontIsA = !frontIsA
        outgoing.fadeTo(0)
        incoming.fadeTo(1)
    }

    component Content: Column {
        id: content

        property int shownState: ConnectPanelModel.Disconnected
        property int shownStep: ConnectPanelModel.None
        property bool reduced: false
        property string runTimeText

        function fadeTo(value: real) {
            fade.stop()
            fade.to = value
            // In with ease-out, out with ease-in.
            fade.easing.bezierCurve = value > 0 ? [0, 0, 0.58, 1, 1, 1] : [0.42, 0, 1, 1, 1, 1]
            fade.duration = content.reduced ? 0 : 300
            fade.start()
        }

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        // The faded-out copy leaves the accessibility tree too, so the state is read once.
        visible: opacity > 0

        NumberAnimation {
            id: fade
            target: content
            property: "opacity"
            easing.type: Easing.BezierSpline
        }

        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: AppTextStyle.Title3
            emphasized: true
            color: content.shownState === ConnectPanelModel.Connected ? Theme.colors.primary : Theme.colors.onSurface
            text: [Texts.homeNotConnected, Texts.homeConnecting, Texts.homeConnected,
                   Texts.homeDisconnecting][content.shownState]
        }
        // Made only while this content shows the connected state, so a hidden content does not
        // follow the once-a-second run time and rates.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: content.shownState === ConnectPanelModel.Connected
            visible: active
            sourceComponent: Row {
                spacing: 16
                AppText {
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: content.runTimeText // qmllint disable compiler
                }
                ConnectSpeedText {}
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            visible: content.shownState !== ConnectPanelModel.Connected && text.length > 0
            text: content.shownState === ConnectPanelModel.Disconnected ? Texts.homeTapToConnect
                  : content.shownStep === ConnectPanelModel.Finding ? Texts.homeFindingLine
                  : content.shownStep === ConnectPanelModel.Checking ? Texts.homeCheckingLine : ""
        }
    }

    Content {
        id: a
        objectName: "connectStatusA"
        reduced: root.reduced
        runTimeText: root.runTimeText
    }
    Content {
        id: b
        objectName: "connectStatusB"
        reduced: root.reduced
        runTimeText: root.runTimeText
        opacity: 0
    }
}
