import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// The live download and upload rates, from the newest traffic sample.
Row {
    id: root

    spacing: 16

    ConnectSpeedModel {
        id: speed
    }

    Repeater {
        model: [
            { label: Texts.download, glyph: "connectRateDown", color: "#5EE0B9", text: speed.downloadText },
            { label: Texts.upload, glyph: "connectRateUp", color: "#D9B25F", text: speed.uploadText }
        ]
        delegate: Row {
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + " " + modelData.text
            GlyphIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: modelData.glyph
                size: 16
                color: modelData.color
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                text: modelData.text
            }
        }
    }
}
