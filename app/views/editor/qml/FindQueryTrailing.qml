import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The query field's trailing part: the match counter ("3/17", "None") and the match-case and
// regular-expression toggles. The field's Loader makes it, so it reads the bar's view model as
// an attached property rather than by the bar's id.
Row {
    id: trailing

    readonly property FindPanelViewModel model: FindPanelViewModel.model

    // One toggle of the query: a square of the compact tonal button's side in a press, filled
    // with the primary colour while on.
    component FindToggle: ElasticPress {
        id: press
        property alias toggleName: toggle.objectName
        property string mark
        property bool on: false
        property string name
        signal clicked()

        implicitWidth: 32
        implicitHeight: 32
        reduceMotion: MediaScope.disableAnimations
        ButtonBase {
            id: toggle
            anchors.fill: parent
            Accessible.role: Accessible.CheckBox
            Accessible.checked: press.on
            Accessible.name: press.name
            onClicked: press.clicked()
            background: Rectangle {
                radius: 8
                color: press.on ? Theme.colors.primary : "transparent"
                border.width: toggle.activeFocus ? 2 : 0
                border.color: Theme.colors.primary
            }
            contentItem: AppText {
                text: press.mark
                role: AppTextStyle.Subheadline
                emphasized: true
                color: press.on ? Theme.colors.onPrimary : Theme.colors.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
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
        anchors.verticalCenter: parent.verticalCenter
        toggleName: "findMatchCase"
        mark: "Aa"
        on: trailing.model !== null && trailing.model.caseSensitive
        name: Texts.matchCase
        onClicked: trailing.model.toggleCaseSensitive()
    }
    FindToggle {
        anchors.verticalCenter: parent.verticalCenter
        toggleName: "findRegex"
        mark: "\u200E.*"
        on: trailing.model !== null && trailing.model.regex
        name: Texts.regex
        onClicked: trailing.model.toggleRegex()
    }
}
