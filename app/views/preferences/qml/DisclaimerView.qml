pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences
import Tarnwick.Views.Shared

// The statement of terms: the introduction card, then ten numbered terms, in one centred column
// at most 720 wide. Read only.
CommonScaffold {
    id: view
    objectName: "disclaimerView"

    title: Texts.disclaimer

    DisclaimerModel {
        id: vm
    }

    PageBody {
        bottomGap: 24
        spacing: 28
        maxWidth: 720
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
                // Made before the repeater places it, when a page opens it by request.
                width: parent ? parent.width : 0
            }
        }
    }
}
