import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The rule form of the rules added on top of a profile: type, content, target and the two
// switches of the types that take them. The banner shows the first problem once a save failed;
// a save that passes stores the rule and closes the sheet.
FormPage {
    id: page
    objectName: "ruleFormSheet"

    property ViewRequest request: null
    readonly property alias model: vm

    implicitHeight: 520
    title: vm.title
    errorText: vm.errorText
    onSave: vm.submit()

    RuleFormViewModel {
        id: vm
        request: page.request
        onClosed: BaseNavigator.pop(page)
    }

    ListSection {
        width: parent ? parent.width : 0
        title: Texts.basicInfo
        visible: vm.loaded
        FormRow {
            objectName: "ruleFormTypeRow"
            title: Texts.proxyType
            tappable: true
            onTap: vm.chooseType()
            value: Component {
                RuleEditorValue {
                    text: vm.typeKeyword // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleFormContentRow"
            title: Texts.content
            error: vm.contentError
            value: Component {
                FormRowTextField {
                    objectName: "ruleFormContentField"
                    initialValue: vm.content // qmllint disable compiler
                    hint: Texts.inputRuleContent
                    inputFormatters: FormInputs.limit(1024)
                    onChanged: t => vm.setContent(t) // qmllint disable compiler
                    onFieldSubmitted: vm.submit() // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleFormTargetRow"
            title: Texts.splitStrategy
            tappable: true
            onTap: vm.chooseTarget()
            value: Component {
                RuleEditorValue {
                    text: vm.targetLabel // qmllint disable compiler
                }
            }
        }
    }
    ListSection {
        width: parent ? parent.width : 0
        title: Texts.additionalParameters
        visible: vm.loaded && vm.hasParams
        FormRow {
            objectName: "ruleFormNoResolveRow"
            title: Texts.noResolveHostname
            tappable: true
            onTap: vm.setNoResolve(!vm.noResolve)
            value: Component {
                CommonSwitch {
                    label: Texts.noResolveHostname
                    value: vm.noResolve // qmllint disable compiler
                    onToggled: on => vm.setNoResolve(on) // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "ruleFormSrcRow"
            title: Texts.matchSourceIp
            tappable: true
            onTap: vm.setSrc(!vm.src)
            value: Component {
                CommonSwitch {
                    label: Texts.matchSourceIp
                    value: vm.src // qmllint disable compiler
                    onToggled: on => vm.setSrc(on) // qmllint disable compiler
                }
            }
        }
    }
}
