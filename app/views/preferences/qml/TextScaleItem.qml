import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// Text scaling: follow the system or a scale of one's own in 5 % steps from 80 % to 140 %, with
// the sample text at the shown scale. Dragging only shows; the release writes.
Column {
    id: root

    // Null for a moment as the page goes (its rows outlive it), so every binding guards it.
    required property ThemeViewModel model

    width: parent ? parent.width : implicitWidth

    InfoHeader {
        width: root.width
        label: Texts.textScale
        glyph: "themeTextSize"
        ResetButton {
            objectName: "textScaleReset"
            visible: root.model ? root.model.textScaleResettable : false
            onClicked: root.model.resetTextScale()
        }
    }
    Item {
        width: root.width
        height: body.height + 8
        Column {
            id: body
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 8
            SegmentedControl {
                objectName: "textScaleMode"
                width: body.width
                options: OptionList { labels: [Texts.followSystem, Texts.custom] }
                value: root.model && root.model.textScaleCustom ? 1 : 0
                onActivated: value => root.model.setTextScaleCustom(value === 1)
            }
            Item {
                id: card
                width: body.width
                height: content.height + 16 + 8
                SurfaceScope.raised: true
                RoundedShape {
                    anchors.fill: parent
                    radius: 20
                    color: Theme.colors.surfaceColor(card.SurfaceScope.level)
                }
                Column {
                    id: content
                    x: 16
                    y: 16
                    width: card.width - 32
                    spacing: 8
                    Item {
                        width: content.width
                        height: Math.max(sample.height, pill.height)
                        Item {
                            id: sample
                            // On the start side, mirrored with the pill in right-to-left text.
                            anchors.left: parent.left
                            width: parent.width - pill.width - 12
                            height: sampleText.height
                            clip: true
                            MediaScope.textScale: root.model ? root.model.textScaleShown : 1
                            Behavior on height {
                                NumberAnimation { duration: sample.MotionScope.ms(200); easing.type: Easing.OutCubic }
                            }
                            Column {
                                id: sampleText
                                width: parent.width
                                spacing: 4
                                AppText {
                                    anchors.left: parent.left
                                    role: AppTextStyle.Title3
                                    text: "Aa"
                                }
                                AppText {
                                    width: parent.width
                                    role: AppTextStyle.Subheadline
                                    wrapMode: Text.Wrap
                                    color: Theme.colors.onSurfaceVariant
                                    text: Texts.textScalePreview
                                }
                            }
                        }
                        Rectangle {
                            id: pill
                            anchors.right: parent.right
                            width: percent.implicitWidth + 20
                            height: percent.implicitHeight + 8
                            radius: height / 2
                            color: Theme.colors.surfaceColor(card.SurfaceScope.raisedLevel)
                            AppText {
                                id: percent
                                objectName: "textScalePercent"
                                anchors.centerIn: parent
                                role: AppTextStyle.Subheadline
                                emphasized: true
                                color: Theme.colors.onSurfaceVariant
                                text: root.model ? root.model.textScalePercent : ""
                            }
                        }
                    }
                    Row {
                        width: content.width
                        spacing: 12
                        MediaScope.textScale: 1
                        AppText {
                            id: small
                            anchors.verticalCenter: parent.verticalCenter
                            role: AppTextStyle.Footnote
                            color: Theme.colors.onSurfaceVariant
                            text: "A"
                            Accessible.ignored: true
                        }
                        AppSlider {
                            id: slider
                            objectName: "textScaleSlider"
                            width: content.width - small.width - large.width - 24
                            from: 0.8
                            to: 1.4
                            stepSize: 0.05
                            enabled: root.model ? root.model.textScaleCustom : false
                            value: root.model ? root.model.textScaleShown : 1
                            valueText: root.model ? root.model.textScalePercent : ""
                            Accessible.name: Texts.textScale
                            onMoved: root.model.dragTextScale(slider.value)
                            onPressedChanged: if (!slider.pressed) root.model.releaseTextScale(slider.value)
                        }
                        AppText {
                            id: large
                            anchors.verticalCenter: parent.verticalCenter
                            role: AppTextStyle.Title2
                            color: Theme.colors.onSurfaceVariant
                            text: "A"
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
