pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Preferences

// The custom colour: light and dark previews in the candidate colour, the hex field and the
// palette. Nothing is written while it is open; the check mark closes it with the colour.
CommonScaffold {
    id: sheet
    objectName: "customColorSheet"

    property ViewRequest request: null
    property color initialColor: "#ff0f6b57"
    readonly property alias holder: candidate

    title: Texts.customColor
    implicitWidth: 420
    confirmAction: IconButtonData {
        glyph: "check"
        tooltip: Texts.confirm
        onPressed: {
            if (sheet.request)
                sheet.request.answerColor(candidate.color)
            BaseNavigator.pop(sheet)
        }
    }

    ColorHolder {
        id: candidate
        color: sheet.initialColor
    }
    CustomColorPreviews {
        id: previews
        holder: candidate
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        Column {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 16
            topPadding: FloatingBarScope.inset + 8
            bottomPadding: BottomInsetScope.inset + 20
            Item {
                id: card
                width: column.width
                height: 96 + 24
                SurfaceScope.raised: true
                RoundedShape {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.colors.surfaceColor(card.SurfaceScope.level)
                }
                Row {
                    x: 12
                    y: 12
                    spacing: 12
                    Repeater {
                        model: 2
                        Item {
                            id: preview
                            required property int index
                            width: 72
                            height: 96
                            clip: true
                            Accessible.ignored: true
                            MiniScreen {
                                width: 96
                                height: 128
                                scale: 0.75
                                transformOrigin: Item.TopLeft
                                cornerRadius: 16 / 0.75  // 16 once scaled
                                scheme: preview.index === 0 ? previews.light : previews.dark
                                floating: previews.floating
                                glass: previews.glass
                            }
                        }
                    }
                    HexColorField {
                        objectName: "hexField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: card.width - 24 - 2 * 72 - 24
                        value: candidate.color
                        onPicked: color => candidate.color = color
                    }
                }
            }
            Palette {
                objectName: "palette"
                width: column.width
                holder: candidate
            }
        }
    }
}
