import QtQuick
import Tarnwick.Ui

// Chooses between nothing yet, the loading placeholder (only after 400 ms, so fast loads never
// flash it), the empty state, the no-results state of an active filter and the content, and
// cross-fades between them.
Item {
    id: root

    property bool loading: false
    property bool empty: false
    property bool filtered: false
    property Component loadingView
    property Component emptyView
    default property alias content: contentHolder.data
    // Once the data has arrived it never goes back to the placeholder.
    property bool loaded: false
    property real revealProgress: 0
    readonly property bool showLoading: revealProgress >= 1
    readonly property int slot: FeedbackRules.slot(loaded, showLoading, empty, filtered)

    onLoadingChanged: if (!loading) loaded = true
    onLoadedChanged: if (loaded) reveal.stop()
    Component.onCompleted: {
        loaded = !loading;
        if (loading && loadingView) reveal.start();
    }

    // On the animation clock, so the reveal keeps step with the cross-fades.
    NumberAnimation {
        id: reveal
        target: root
        property: "revealProgress"
        from: 0
        to: 1
        duration: 400
    }

    Item {
        id: stage
        anchors.fill: parent
        clip: true
        NullStatusPage {
            anchors.fill: parent
            chosen: root.slot === 0
            sourceComponent: root.loadingView
            inCurve: inCurve
            outCurve: outCurve
        }
        NullStatusPage {
            anchors.fill: parent
            chosen: root.slot === 1
            sourceComponent: root.emptyView
            inCurve: inCurve
            outCurve: outCurve
        }
        NullStatusPage {
            anchors.fill: parent
            chosen: root.slot === 2
            sourceComponent: noResults
            inCurve: inCurve
            outCurve: outCurve
        }
        Item {
            id: contentHolder
            anchors.fill: parent
            visible: opacity > 0
            opacity: root.slot === 3 ? 1 : 0
            scale: 0.92 + 0.08 * opacity
            Behavior on opacity {
                NumberAnimation {
                    duration: root.MotionScope.ms(root.slot === 3 ? 300 : 150)
                    easing: root.slot === 3 ? inCurve.easing : outCurve.easing
                }
            }
        }
    }
    EasingSampler {
        id: inCurve
        curve: EasingSampler.EmphasizedDecelerate
    }
    EasingSampler {
        id: outCurve
        curve: EasingSampler.EaseIn
    }
    Component {
        id: noResults
        NullStatus {
            illustration: NullStatusIllustration.Search
            title: Texts.noSearchResults
        }
    }
}
