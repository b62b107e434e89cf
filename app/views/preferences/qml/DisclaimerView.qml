pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The statement of terms: the introduction card, then ten numbered terms, in one centred column
// at most 720 wide. Read only.
CommonScaffold {
    id: view
    objectName: "disclaimerView"

    title: Texts.disclaimer

    DisclaimerModel {
        id: vm
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: body
            x: (flick.width - width) / 2
            width: Math.min(flick.width - 32, 720)
            topPadding: FloatingBarScope.inset + 8
            bottomPadding: BottomInsetScope.inset + 24
            spacing: 28

            Rectangle {
                objectName: "disclaimerIntro"
                width: parent.width
                height: introRow.implicitHeight + 32
                radius: 20
                color: Theme.colors.surfaceColor(SurfaceLevel.Card)
                Row {
                    id: introRow
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    GlyphIcon {
                        name: "prefsGavel"
                        color: Theme.colors.primary
                    }
                    AppText {
                        width: introRow.width - 36
                        role: AppTextStyle.Subheadline
                        wrapMode: Text.Wrap
                        text: vm.intro
                    }
                }
            }

            Repeater {
                model: vm.terms
                DisclaimerTerm {
                    required number
                    required title
                    required paragraphs
                    width: body.width
                }
            }
        }
    }
}
