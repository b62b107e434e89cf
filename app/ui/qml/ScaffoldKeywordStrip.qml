pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The page's keyword chips under the bar, scrolling sideways; a chip's cross removes it.
ListView {
    id: strip

    required property CommonScaffoldState controller

    implicitHeight: ScaffoldRules.sectionExtent
    height: implicitHeight
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 16
    rightMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: controller.keywords
    delegate: CommonChip {
        required property string modelData
        objectName: "keyword:" + modelData
        label: modelData
        width: Math.min(implicitWidth, Math.max(0, strip.width - 32))
        onClicked: strip.controller.removeKeyword(modelData)
    }
}
