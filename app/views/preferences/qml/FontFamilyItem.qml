import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The font family: a card with a sample and the chosen family's name ("Default" when none), in
// that family; tapping it opens the font family page.
Column {
    id: root

    // Null for a moment as the page goes (its rows outlive it), so every binding guards it.
    required property ThemeViewModel model

    width: parent ? parent.width : implicitWidth

    InfoHeader {
        width: root.width
        label: Texts.fontFamily
        glyph: "themeLetter"
    }
    Item {
        width: root.width
        height: card.height + 8
        Item {
            id: card
            objectName: "fontFamilyCard"
            x: 16
            y: 8
            width: parent.width - 32
            height: line.height + 28
            SurfaceScope.raised: true
            // On a compact window the page grows out of the card.
            function open() {
                if (root.model)
                    root.model.openFontFamily(card.mapToItem(null, 0, 0, card.width, card.height),
                                              surface.radius, surface.color)
            }
            Accessible.role: Accessible.Button
            Accessible.name: Texts.fontFamily + ", " + name.text
            Accessible.onPressAction: card.open()
            RoundedShape {
                id: surface
                anchors.fill: parent
                radius: 20
                color: Theme.colors.surfaceColor(card.SurfaceScope.level)
            }
            Row {
                id: line
                x: 16
                y: 14
                width: card.width - 28
                spacing: 12
                AppText {
                    id: sample
                    anchors.verticalCenter: parent.verticalCenter
                    role: AppTextStyle.Headline
                    text: "Aa"
                }
                AppText {
                    id: name
                    objectName: "fontFamilyName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: line.width - sample.width - chevron.width - 24
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.model && root.model.fontFamily.length > 0 ? root.model.fontFamily : Texts.defaultText
                }
                GlyphIcon {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronForward"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.open()
            }
        }
    }
}
