import QtQuick
import Tarnwick.Ui

// Its content fades and grows into place once, when first shown (at once with animations off).
Item {
    id: root

    default property alias content: holder.data
    property real progress: 1
    readonly property real eased: curve.progress(progress)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: FeedbackRules.fadeScaleOpacity(root.eased)
        scale: FeedbackRules.fadeScaleScale(root.eased)
    }
    EasingSampler {
        id: curve
        curve: EasingSampler.EaseInOut
    }
    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 300
    }
    Component.onCompleted: {
        if (!LayoutContext.disableAnimations) {
            progress = 0;
            run.start();
        }
    }
}
