import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The find-and-replace bar above the editor's text, shown while find is active: the query with
// its counter and toggles, previous and next, Replace (never on a read-only page) and Close, and
// the replacement row. Two columns from 440 px (times the text scale), one below. Every action
// goes to the view model; the panel keeps no state of its own. An expression that does not
// compile, or runs too long, is named below the fields.
//
// The rows lie on one goo surface in the raised level's colour: each input is a pane of it, and
// the icon buttons and button groups, being tonal, melt into it as panes of their own.
Item {
    id: panel
    objectName: "findPanel"

    property alias controller: vm.controller
    property alias readOnly: vm.readOnly
    property real topMargin: 0
    readonly property alias model: vm
    readonly property alias surface: frame
    readonly property real columnWidth: vm.wide ? Math.floor((grid.width - 8) / 2) : grid.width

    // One input row of the bar: a search field as tall as the bar's buttons, on its own pane of
    // the surface, pressing elastically; Shift+Return in it goes to the previous match.
    component FindField: ElasticPress {
        id: box
        property FindPanelViewModel model: null
        property alias inputName: input.objectName
        property alias glyph: input.glyph
        property alias hintText: input.hintText
        property alias text: input.text
        property alias trailing: input.trailing
        readonly property alias input: input
        signal queryChanged(string query)
        signal submitted()

        implicitHeight: input.implicitHeight
        reduceMotion: MediaScope.disableAnimations
        GooPane {
            anchors.fill: parent
        }
        SearchField {
            id: input
            anchors.fill: parent
            Keys.onReturnPressed: (event) => { event.accepted = box.model.previousOnShift(event.modifiers) }
            Keys.onEnterPressed: (event) => { event.accepted = box.model.previousOnShift(event.modifiers) }
            onQueryChanged: (query) => box.queryChanged(query)
            onSubmitted: box.submitted()
        }
    }

    // A bar-sized icon button in a press: a pane of the surface, or while selected a pill in the
    // primary colour with its glyph in the colour on primary.
    component FindBarButton: ElasticPress {
        id: press
        property alias buttonName: button.objectName
        property alias glyph: button.glyph
        property alias selected: button.selected
        property string label
        signal clicked()

        implicitWidth: button.implicitWidth
        implicitHeight: button.implicitHeight
        reduceMotion: MediaScope.disableAnimations
        TonalIconButton {
            id: button
            anchors.fill: parent
            Accessible.name: press.label
            onClicked: press.clicked()
            contentItem: Item {
                RoundedShape {
                    anchors.fill: parent
                    visible: button.selected
                    radius: 1000
                    color: Theme.colors.primary
                }
                GlyphIcon {
                    anchors.centerIn: parent
                    name: button.glyph
                    color: button.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
                    fill: 1
                }
            }
        }
    }

    visible: vm.active
    implicitHeight: visible ? topMargin + frame.height + 16 : 0
    LayoutMirroring.childrenInherit: true

    FindPanelViewModel {
        id: vm
        availableWidth: panel.width - 32
        textScale: panel.MediaScope.textScale
        onFocusFindRequested: findField.input.forceActiveFocus()
        onFocusReplaceRequested: replaceField.input.forceActiveFocus()
    }

    Keys.onEscapePressed: vm.hide()

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surfaceColor(panel.SurfaceScope.level)
    }

    GooSurface {
        id: frame
        objectName: "findSurface"
        x: 16
        y: panel.topMargin + 8
        width: panel.width - 32
        height: rows.height
        fill: Theme.colors.surfaceColor(panel.SurfaceScope.raisedLevel)

        // A column, so the problem line takes room only while it shows.
        Column {
            id: rows
            width: frame.width
            spacing: 8

            // Wide: two columns, the replacement under the query. Narrow: the query, the buttons,
            // then the replacement beside its actions, each a row of its own.
            Flow {
                id: grid
                width: parent.width
                spacing: 8

                FindField {
                    id: findField
                    inputName: "findQuery"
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
                        FindBarButton {
                            buttonName: "findReplaceMode"
                            visible: !vm.readOnly
                            glyph: "upDown"
                            selected: vm.replaceMode
                            label: Texts.replace
                            onClicked: vm.toggleReplaceMode()
                        }
                    }
                    FindBarButton {
                        buttonName: "findClose"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "cross"
                        label: Texts.close
                        onClicked: vm.hide()
                    }
                }

                FindField {
                    id: replaceField
                    inputName: "findReplacement"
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
                    TonalButtonGroup {
                        id: actions
                        size: TonalButtonSize.Bar
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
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
