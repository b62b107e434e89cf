pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// BrandWordmark: the product's name in the brand font, "Tarn" in the text colour and "wick" in
// gold; shrinks (never grows) to the room it gets, at the start edge. Assistive technology reads
// `label` once instead of the two spans.
Item {
    id: mark

    property string label
    // The ambient size; 22 where the caller has none.
    property real fontSize: 22

    readonly property bool dark: Theme.dark
    readonly property real fitScale: width > 0 && row.implicitWidth > width
                                     ? width / row.implicitWidth : 1

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: mark.label

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: mark.LayoutMirroring.enabled ? mark.width - width * mark.fitScale : 0
        scale: mark.fitScale
        transformOrigin: Item.TopLeft
        // The name reads "Tarnwick" in every language: its two halves never swap.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        layoutDirection: Qt.LeftToRight

        // "Tarn", then "wick".
        Repeater {
            model: 2
            Text {
                required property int index
                text: index === 0 ? "Tarn" : "wick"
                textFormat: Text.PlainText
                color: index === 0 ? (mark.dark ? "#F5EFE1" : "#14201C")
                                   : (mark.dark ? "#D9B25F" : "#B08A3E")
                font.family: "Sora"
                font.weight: Font.ExtraBold
                font.pixelSize: mark.fontSize * (MediaScope.textScale > 0 ? MediaScope.textScale : 1)
                font.letterSpacing: -0.02 * mark.fontSize
                lineHeight: 1.0
                Accessible.ignored: true
            }
        }
    }
}
