import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The quick actions: the seven ready-made rule groups, ticked by a tap; Confirm puts the ticked
// ones' rules at the top of the profile's list and closes.
CommonScaffold {
    id: sheet
    objectName: "rulePresetsSheet"

    property string profileId
    // The global added rules take them, not a profile's.
    property bool global: false
    property ViewRequest request: null
    readonly property alias model: vm

    implicitWidth: 440
    implicitHeight: 640
    title: Texts.quickActions
    confirmAction: vm.confirmOffered ? confirmData : null

    RulePresetsViewModel {
        id: vm
        profileId: sheet.profileId
        global: sheet.global
        onClosed: BaseNavigator.pop(sheet)
    }
    IconButtonData {
        id: confirmData
        objectName: "rulePresetsConfirm"
        glyph: "check"
        tooltip: Texts.confirm
        onPressed: vm.confirm()
    }

    ListView {
        id: presets
        objectName: "rulePresetsList"
        anchors.fill: parent
        anchors.topMargin: presets.FloatingBarScope.inset
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        bottomMargin: 20
        clip: true
        model: vm.rows
        delegate: ListRow {
            id: row
            required property int index
            required property string key
            required property string label
            required property string glyph
            required property list<string> lines
            required property string linesText
            required property bool chosen
            objectName: "rulePreset_" + key
            width: presets.width // qmllint disable compiler
            ItemPositionProvider.position: ListRules.positionAt(index, presets.count) // qmllint disable compiler
            title: label
            subtitle: linesText
            // Rule lines are code: each on one line of its own, cut at its end, in the monospaced
            // face and laid out left to right in either direction.
            subtitleContent: Component {
                Column {
                    id: linesColumn
                    LayoutMirroring.enabled: false
                    Repeater {
                        model: row.lines // qmllint disable compiler
                        AppText {
                            required property string modelData
                            readonly property font base: Theme.theme.font(role, emphasized, textScale)
                            width: linesColumn.width // qmllint disable compiler
                            role: AppTextStyle.Footnote
                            textFormat: Text.PlainText
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            font: base.pixelSize > 0 ? Qt.font({family: "JetBrainsMono", pixelSize: base.pixelSize})
                                : Qt.font({family: "JetBrainsMono", pointSize: base.pointSize})
                            color: Theme.colors.tertiary
                            text: modelData
                        }
                    }
                }
            }
            selected: chosen
            leading: Component {
                GlyphIcon {
                    name: row.glyph // qmllint disable compiler
                    size: 24
                }
            }
            trailing: Component {
                GlyphIcon {
                    visible: row.chosen // qmllint disable compiler
                    name: "check"
                    size: 20
                    color: Theme.colors.primary
                }
            }
            onTapped: vm.toggle(key) // qmllint disable compiler
        }
    }
}
