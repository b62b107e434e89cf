import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The query field's trailing part: the match counter ("3/17", "None") and the match-case and
// regular-expression toggles. The field's Loader makes it, so it reads the bar's view model as
// an attached property rather than by the bar's id.
Row {
    id: trailing

    readonly property FindPanelViewModel model: FindPanelViewModel.model

    // One toggle of the query: a square of the compact tonal button's side, filled with the
    // primary colour while on.
    component FindToggle: ButtonBase {
        id: toggle
        property string mark
        property bool on: false
        implicitWidth: 32
        implicitHeight: 32
        Accessible.role: Accessible.CheckBox
        Accessible.checked: toggle.on
        background: Rectangle {
            radius: 8
            color: toggle.on ? Theme.colors.primary : "transparent"
            border.width: toggle.activeFocus ? 2 : 0
            border.color: Theme.colors.primary
        }
        contentItem: AppText {
            text: toggle.mark
            role: AppTextStyle.Subheadline
            emphasized: true
            color: toggle.on ? Theme.colors.onPrimary : Theme.colors.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    spacing: 2
    visible: trailing.model !== null

    AppText {
        objectName: "findCounter"
        anchors.verticalCenter: parent.verticalCenter
        visible: text !== ""
        text: trailing.model ? trailing.model.counterLabel : ""
        textFormat: Text.PlainText
        role: AppTextStyle.Subheadline
        color: trailing.model && trailing.model.problemText !== "" ? Theme.colors.error
                                                                   : Theme.colors.onSurfaceVariant
        // 4 after the counter, with the row's 2.
        rightPadding: 2
    }
    FindToggle {
        objectName: "findMatchCase"
        mark: "Aa"
        on: trailing.model !== null && trailing.model.caseSensitive
        Accessible.name: Texts.matchCase
        onClicked: trailing.model.toggleCaseSensitive()
    }
    FindToggle {
        objectName: "findRegex"
        mark: "\u200E.*"
        on: trailing.model !== null && trailing.model.regex
        Accessible.name: Texts.regex
        onClicked: trailing.model.toggleRegex()
    }
}
