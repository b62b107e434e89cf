import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The editor of one rule of a custom profile: type, content or rule set, target, the two
// switches of the types that take them, and delete for a stored rule. The view model checks,
// stores and asks; the page closes once it has saved or deleted.
FormPage {
    id: page
    objectName: "customRuleEditor"

    property string profileId
    property string ruleId
    property ViewRequest request: null
    readonly property alias model: vm

    implicitHeight: 560
    title: vm.title
    onSave: vm.save()

    RuleEditorViewModel {
        id: vm
        ruleId: page.ruleId
        profileId: page.profileId
        onClosed: BaseNavigator.pop(page)
    }

    ListSection {
        width: parent ? parent.width : 0
        title: Texts.basicInfo
        visible: vm.loaded
        FormRow {
            objectName: "ruleTypeRow"
            title: Texts.proxyType
            tappable: true
            onTap: vm.chooseType()
            value: Component {
                RuleEditorValue {
                    text: vm.typeName // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleContentRow"
            visible: !vm.isMatch && !vm.isRuleSet
            title: Texts.content
            error: vm.contentError.length > 0
            value: Component {
                FormRowTextField {
                    objectName: "ruleContentField"
                    initialValue: vm.content // qmllint disable compiler
                    hint: Texts.inputRuleContent
                    inputFormatters: FormInputs.limit(1024)
                    onChanged: t => vm.setContent(t) // qmllint disable compiler
                    onFieldSubmitted: vm.save() // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleSetRow"
            visible: vm.isRuleSet
            title: Texts.ruleSet
            error: vm.ruleSetError.length > 0
            tappable: true
            onTap: vm.chooseRuleSet()
            value: Component {
                RuleEditorValue {
                    text: vm.ruleSet.length > 0 ? vm.ruleSet : Texts.selectRuleSet // qmllint disable compiler
                    invalid: vm.ruleSetError.length > 0 // qmllint disable compiler
                    message: vm.ruleSetError // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleTargetRow"
            title: Texts.splitStrategy
            error: vm.targetInvalid
            tappable: true
            onTap: vm.chooseTarget()
            value: Component {
                RuleEditorValue {
                    text: vm.target.length > 0 ? vm.target : Texts.selectSplitStrategy // qmllint disable compiler
                    invalid: vm.targetInvalid // qmllint disable compiler
                    message: vm.targetError // qmllint disable compiler
                }
            }
        }
    }
    ListFooter {
        width: parent ? parent.width : 0
        visible: text.length > 0
        text: vm.contentError.length > 0 ? vm.contentError
            : vm.ruleSetError.length > 0 ? vm.ruleSetError : vm.targetError
    }
    ListSection {
        width: parent ? parent.width : 0
        title: Texts.additionalParameters
        visible: vm.loaded && vm.hasParams
        FormRow {
            objectName: "ruleNoResolveRow"
            title: Texts.noResolveHostname
            value: Component {
                CommonSwitch {
                    objectName: "ruleNoResolveSwitch"
                    label: Texts.noResolveHostname
                    value: vm.noResolveShown // qmllint disable compiler
                    enabled: !vm.src // qmllint disable compiler
                    onToggled: on => vm.setNoResolve(on) // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleSrcRow"
            title: Texts.matchSourceIp
            value: Component {
                CommonSwitch {
                    objectName: "ruleSrcSwitch"
                    label: Texts.matchSourceIp
                    value: vm.src // qmllint disable compiler
                    onToggled: on => vm.setSrc(on) // qmllint disable compiler
                }
            }
        }
    }
    ListSection {
        width: parent ? parent.width : 0
        title: Texts.action
        visible: vm.loaded && !vm.isNew
        FormRow {
            objectName: "ruleDeleteRow"
            title: Texts.delete_
            titleColor: Theme.colors.error
            tappable: true
            onTap: vm.askDelete()
        }
    }
}
