import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// The standard extension: the profile's added rules (select, delete, reorder), the MATCH target
// and the way to the switches of the global added rules. Back first clears a selection.
Column {
    id: content
    objectName: "profileStandardContent"

    property string profileId
    readonly property alias model: vm

    width: parent ? parent.width : 0

    ProfileStandardViewModel {
        id: vm
        profileId: content.profileId
    }

    CommonPopScope {
        onPop: function (answer) {
            if (vm.selectedCount === 0) return true
            vm.clearSelection()
            return false
        }
    }

    function openTargets() {
        vm.openTargets()
    }

    ListHeader {
        id: rulesHeader
        width: parent.width
        title: Texts.addedRules
        TonalIconButton {
            objectName: "profileRulesQuick"
            visible: vm.selectedCount === 0
            glyph: "homeBolt"
            text: Texts.quickActions
            onClicked: vm.quickActions()
        }
        TonalIconButton {
            objectName: "profileRulesAdd"
            visible: vm.selectedCount === 0
            glyph: "profilesAdd"
            text: Texts.add
            onClicked: vm.addRule()
        }
        TonalIconButton {
            objectName: "profileRulesDelete"
            visible: vm.selectedCount > 0
            glyph: "profilesDelete"
            text: Texts.delete_
            onClicked: vm.askDeleteSelected()
        }
        TonalIconButton {
            objectName: "profileRulesSelectAll"
            visible: vm.selectedCount > 0
            glyph: "check"
            text: Texts.selectAll
            onClicked: vm.selectAll()
        }
    }
    ProfileRulesList {
        id: rules
        objectName: "profileRulesList"
        width: parent.width
        height: contentHeight
        viewModel: vm
    }
    Item {
        width: 1
        height: 16
    }
    // The buttons keep their own 16 from the sides: they span the unpadded width.
    MoreActionButton {
        objectName: "profileMatchTarget"
        x: -16
        width: parent.width + 32
        title: Texts.matchTarget
        onClicked: content.openTargets()
        trailing: AppText {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            role: AppTextStyle.Subheadline
            font.family: "monospace"
            color: vm.matchTargetMissing ? Theme.colors.error : Theme.colors.tertiary
            text: vm.matchTargetText
        }
    }
    Item {
        width: 1
        height: 8
    }
    MoreActionButton {
        objectName: "profileGlobalRules"
        x: -16
        width: parent.width + 32
        title: Texts.controlGlobalAddedRules
        onClicked: vm.openGlobalRules()
    }
}
