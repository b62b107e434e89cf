import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Connect

// The live download and upload rates, from the newest traffic sample. The two parts are fixed
// items whose texts change in place once a second.
Row {
    id: root

    spacing: 16

    ConnectSpeedModel {
        id: speed
    }

    component Rate: Row {
        id: rate

        property string label
        property string glyph
        property color tint
        property string text

        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: rate.label + " " + rate.text
        GlyphIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: rate.glyph
            size: 16
            color: rate.tint
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            text: rate.text
        }
    }

    Rate {
        objectName: "rateDownload"
        label: Texts.download
        glyph: "connectRateDown"
        tint: "#5EE0B9"
        text: speed.downloadText
    }
    Rate {
        objectName: "rateUpload"
        label: Texts.upload
        glyph: "connectRateUp"
        tint: "#D9B25F"
        text: speed.uploadText
    }
}
