import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The find-and-replace bar above the editor's text, shown while find is active: the query with
// its counter and toggles, previous and next, Replace (never on a read-only page) and Close, and
// the replacement row. Two columns from 440 px (times the text scale), one below. Every action
// goes to the view model; the panel keeps no state of its own. An expression that does not
// compile, or runs too long, is named below the fields.
Item {
    id: panel
    objectName: "findPanel"

    property alias controller: vm.controller
    property alias readOnly: vm.readOnly
    property real topMargin: 0
    readonly property alias model: vm
    readonly property real columnWidth: vm.wide ? (grid.width - 8) / 2 : grid.width

    // One toggle of the query: a small square, filled with the primary colour while on.
    component FindToggle: ButtonBase {
        id: toggle
        property string mark
        property bool on: false
        implicitWidth: 28
        implicitHeight: 28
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

    visible: vm.active
    implicitHeight: visible ? topMargin + frame.implicitHeight + 16 : 0
    LayoutMirroring.childrenInherit: true

    FindPanelViewModel {
        id: vm
        availableWidth: panel.width - 32 - 24
        textScale: panel.MediaScope.textScale
        onFocusFindRequested: findField.forceActiveFocus()
        onFocusReplaceRequested: replaceField.forceActiveFocus()
    }

    Keys.onEscapePressed: vm.hide()

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surfaceColor(panel.SurfaceScope.level)
    }

    SurfacePanel {
        id: frame
        x: 16
        y: panel.topMargin + 8
        width: panel.width - 32
        padding: 12

        // A column, so the problem line takes room only while it shows.
        Column {
            width: frame.width - 24
            spacing: 8

            Grid {
                id: grid
                width: parent.width
                columns: vm.wide ? 2 : 1
                rowSpacing: 8
                columnSpacing: 8

                SearchField {
                    id: findField
                    objectName: "findQuery"
                    // The field's own pane, one level above the bar.
                    RoundedShape {
                        anchors.fill: parent
                        z: -1
                        radius: 1000
                        color: Theme.colors.surfaceColor(SurfaceLevel.Block)
                    }
                    width: panel.columnWidth
                    fieldHeight: 36
                    glyph: "search"
                    hintText: Texts.search
                    text: vm.query
                    onQueryChanged: query => vm.query = query
                    onSubmitted: vm.submitFind()
                    Keys.onReturnPressed: event => event.accepted = vm.previousOnShift(event.modifiers)
                    Keys.onEnterPressed: event => event.accepted = vm.previousOnShift(event.modifiers)
                    trailing: Component {
                        Row {
                            spacing: 2
                            AppText {
                                objectName: "findCounter"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: vm.counter !== FindPanelViewModel.Hidden
                                text: vm.counter === FindPanelViewModel.Count ? vm.counterText : Texts.none
                                role: AppTextStyle.Subheadline
                                color: vm.problem === FindPanelViewModel.NoProblem ? Theme.colors.onSurfaceVariant : Theme.colors.error
                                rightPadding: 4
                            }
                            FindToggle {
                                objectName: "findMatchCase"
                                mark: "Aa"
                                on: vm.caseSensitive
                                Accessible.name: Texts.matchCase
                                onClicked: vm.toggleCaseSensitive()
                            }
                            FindToggle {
                                objectName: "findRegex"
                                mark: "\u200E.*"
                                on: vm.regex
                                Accessible.name: Texts.regex
                                onClicked: vm.toggleRegex()
                            }
                        }
                    }
                }

                Item {
                    width: panel.columnWidth
                    height: 36
                    Row {
                        spacing: 8
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        TonalButtonGroup {
                            size: TonalButtonSize.Bar
                            TonalIconButton {
                                objectName: "findPrevious"
                                glyph: "chevronDown"
                                rotation: 180
                                enabled: vm.hasMatches
                                Accessible.name: Texts.previousMatch
                                onClicked: vm.previous()
                            }
                            TonalIconButton {
                                objectName: "findNext"
                                glyph: "chevronDown"
                                enabled: vm.hasMatches
                                Accessible.name: Texts.nextMatch
                                onClicked: vm.next()
                            }
                        }
                        TonalIconButton {
                            objectName: "findReplaceMode"
                            visible: !vm.readOnly
                            glyph: "upDown"
                            selected: vm.replaceMode
                            Accessible.name: Texts.replace
                            onClicked: vm.toggleReplaceMode()
                        }
                    }
                    TonalIconButton {
                        objectName: "findClose"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "cross"
                        Accessible.name: Texts.close
                        onClicked: vm.hide()
                    }
                }

                SearchField {
                    id: replaceField
                    objectName: "findReplacement"
                    // The field's own pane, one level above the bar.
                    RoundedShape {
                        anchors.fill: parent
                        z: -1
                        radius: 1000
                        color: Theme.colors.surfaceColor(SurfaceLevel.Block)
                    }
                    visible: vm.showReplace
                    width: panel.columnWidth
                    fieldHeight: 36
                    glyph: "upDown"
                    hintText: Texts.replace
                    text: vm.replacement
                    onQueryChanged: query => vm.replacement = query
                    onSubmitted: vm.submitReplace()
                    Keys.onReturnPressed: event => event.accepted = vm.previousOnShift(event.modifiers)
                    Keys.onEnterPressed: event => event.accepted = vm.previousOnShift(event.modifiers)
                }

                Item {
                    visible: vm.showReplace
                    width: panel.columnWidth
                    height: actions.height
                    Row {
                        id: actions
                        anchors.right: parent.right
                        spacing: 8
                        TonalFilledButton {
                            objectName: "findReplaceOne"
                            text: Texts.replace
                            enabled: vm.hasMatches
                            onClicked: vm.replace()
                        }
                        TonalFilledButton {
                            objectName: "findReplaceAll"
                            text: Texts.replaceAll
                            enabled: vm.hasMatches
                            onClicked: vm.replaceAll()
                        }
                    }
                }
            }

            // Why a query finds nothing when the expression itself is at fault, in our own words.
            AppText {
                objectName: "findProblem"
                width: grid.width
                visible: vm.problem !== FindPanelViewModel.NoProblem
                text: vm.problem === FindPanelViewModel.InvalidPattern ? Texts.regexInvalid
                    : vm.problem === FindPanelViewModel.TooComplex ? Texts.regexTooComplex : ""
                wrapMode: Text.Wrap
                role: AppTextStyle.Subheadline
                color: Theme.colors.error
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
}
