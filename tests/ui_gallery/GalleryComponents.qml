import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Cards and headers, chips and badges, tiles, the segmented control, tooltips, emoji and the QR
// code; then the busy and empty displays.
Column {
    id: column

    property string segment: "rule"

    spacing: 20

    GallerySection {
        title: "Cards and headers"
        Row {
            spacing: 12
            CommonCard {
                width: 220
                text: "Profile"
                InfoHeader {
                    width: 220
                    label: "Profile with a long name that is cut"
                    glyph: "document"
                }
            }
            CommonCard {
                width: 220
                text: "Actions"
                InfoHeader {
                    width: 220
                    label: "Traffic"
                    glyph: "nodes"
                    GlyphIcon { name: "upDown"; color: Theme.colors.onSurfaceVariant }
                    GlyphIcon { name: "chevronRight"; color: Theme.colors.onSurfaceVariant }
                }
            }
        }
        Row {
            spacing: 8
            SettingTextCard { label: "Rule"; selected: true }
            SettingTextCard { label: "Global" }
            SettingTextCard { label: "Direct" }
            CommonCard {
                errorLook: true
                padding: 12
                text: "Error"
                AppText { text: "Error look"; color: parent.parent.foregroundColor }
            }
        }
    }
    GallerySection {
        title: "Chips and badges"
        Row {
            spacing: 8
            TonalChip { label: "12"; anchors.verticalCenter: parent.verticalCenter }
            TonalChip {
                label: "Selector"
                backgroundColor: Theme.colors.primaryContainer
                textColor: Theme.colors.onPrimaryContainer
                anchors.verticalCenter: parent.verticalCenter
            }
            TonalChip {
                label: "Failed"
                backgroundColor: Theme.colors.errorContainer
                textColor: Theme.colors.onErrorContainer
                tappable: true
                anchors.verticalCenter: parent.verticalCenter
            }
            MetaChip { label: "YAML"; anchors.verticalCenter: parent.verticalCenter }
            CommonChip { label: "example.org" }
            SelectionCheck { anchors.verticalCenter: parent.verticalCenter }
            SelectionBadge { anchors.verticalCenter: parent.verticalCenter }
            CommonCheckBox { checked: true }
            CommonCheckBox {}
        }
        Row {
            spacing: 10
            Repeater {
                model: [84, 60, 48, 40, 24]
                delegate: IconTile {
                    required property int modelData
                    size: modelData
                    glyph: "shield"
                    anchors.bottom: parent.bottom
                }
            }
            EmojiTile { emoji: "\u{1F680}" }
            EmojiTile { emoji: "\u{1F1EF}\u{1F1F5}" }
        }
    }
    GallerySection {
        title: "Segmented control"
        SegmentedControl {
            width: Math.min(360, parent.width)
            options: ListModel {
                ListElement { value: "rule"; label: "Rule" }
                ListElement { value: "global"; label: "Global" }
                ListElement { value: "direct"; label: "Direct" }
            }
            value: column.segment
            onActivated: value => column.segment = value
        }
        SegmentedControl {
            width: Math.min(360, parent.width)
            options: ListModel {
                ListElement { value: 1; label: "Small" }
                ListElement { value: 2; label: "Large" }
            }
            value: 2
        }
    }
    GallerySection {
        title: "Text helpers"
        TooltipText {
            width: 200
            role: AppTextStyle.Body
            text: "A label far too long for its two hundred pixels"
        }
        EmojiText {
            role: AppTextStyle.Body
            content: "Tokyo \u{1F1EF}\u{1F1F5} fast \u{1F680} <b>not bold</b>"
        }
    }
    GallerySection {
        title: "Dense buttons and an icon theme"
        Row {
            spacing: 12
            CommonMinFilledButtonTheme {
                TonalFilledButton { text: "Dense" }
            }
            TonalFilledButton { text: "Standard" }
            CommonMinIconButtonTheme {
                TonalIconButton { glyph: "more"; text: "More" }
            }
            TonalIconButton { glyph: "more"; text: "More" }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                IconTheme.size: 20
                IconTheme.color: Theme.colors.primary
                IconTheme.opacity: 0.6
                GlyphIcon { name: "check" }
                GlyphIcon { name: "clock" }
                GlyphIcon { name: "globe"; fill: 1 }
            }
        }
    }
    GallerySection {
        title: "QR code (fits, too long)"
        Row {
            spacing: 16
            QrCodeView {
                width: 160
                maximumWidth: 160
                text: "tarnwick://activate?code=ABCD-1234"
            }
            QrCodeView {
                width: 200
                maximumWidth: 160
                text: "x".repeat(2400)
                height: 80
                clip: true
            }
        }
    }
    GallerySection {
        title: "Loading"
        Row {
            spacing: 16
            CommonCircleLoading {}
            CommonCircleLoading { size: 36 }
            Column {
                width: 200
                spacing: 4
                SkeletonText { width: 200; role: AppTextStyle.Headline }
                SkeletonText { width: 140 }
                SkeletonText { width: 170; role: AppTextStyle.Footnote }
            }
        }
    }
    GallerySection {
        title: "Empty states"
        Row {
            spacing: 8
            Repeater {
                model: [NullStatusIllustration.Data, NullStatusIllustration.Rules,
                    NullStatusIllustration.Connections, NullStatusIllustration.Tun,
                    NullStatusIllustration.Wifi, NullStatusIllustration.Error]
                delegate: EmptyIllustration {
                    required property int modelData
                    illustration: modelData
                    size: 72
                    skipEntrance: true
                }
            }
        }
        Item {
            width: parent.width
            height: 360
            NullStatus {
                anchors.fill: parent
                illustration: NullStatusIllustration.Proxies
                skipEntrance: true
                title: "No lines yet"
                message: "Lines appear here once your plan is active."
            }
        }
    }
}
