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
    readonly property real columnWidth: vm.wide ? Math.floor((grid.width - 8) / 2) : grid.width

    // One input row of the bar on its own pane, one level above the bar, as tall as the bar's
    // buttons (the search field's own height); Shift+Return in it goes to the previous match.
    component FindField: SearchField {
        id: findField
        property FindPanelViewModel model: null
        Keys.onReturnPressed: (event) => { event.accepted = findField.model.previousOnShift(event.modifiers) }
        Keys.onEnterPressed: (event) => { event.accepted = findField.model.previousOnShift(event.modifiers) }
        RoundedShape {
            anchors.fill: parent
            z: -1
            radius: 1000
            color: Theme.colors.surfaceColor(SurfaceLevel.Block)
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

            // Wide: two columns, the replacement under the query. Narrow: the query, the buttons,
            // then the replacement beside its actions, each a row of its own.
            Flow {
                id: grid
                width: parent.width
                spacing: 8

                FindField {
                    id: findField
                    objectName: "findQuery"
                    model: vm
                    width: panel.columnWidth
                    glyph: "search"
                    hintText: Texts.search
                    text: vm.query
                    onQueryChanged: (query) => { vm.query = query }
                    onSubmitted: vm.submitFind()
                    trailing: Component { FindQueryTrailing {} }
                }

                Item {
                    width: panel.columnWidth
                    height: InputRules.barHeight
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

                FindField {
                    id: replaceField
                    objectName: "findReplacement"
                    model: vm
                    width: vm.wide ? panel.columnWidth : grid.width - actions.width - 8
                    visible: vm.showReplace
                    glyph: "upDown"
                    hintText: Texts.replace
                    text: vm.replacement
                    onQueryChanged: (query) => { vm.replacement = query }
                    onSubmitted: vm.submitReplace()
                }

                Item {
                    visible: vm.showReplace
                    width: vm.wide ? panel.columnWidth : actions.width
                    height: Math.max(actions.height, InputRules.barHeight)
                    Row {
                        id: actions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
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
                visible: vm.problemText !== ""
                text: vm.problemText
                wrapMode: Text.Wrap
                role: AppTextStyle.Subheadline
                color: Theme.colors.error
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
}
