import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The icon of a proxy group: the current icon, the sources (Suggested and each icon set) as a
// bar of cards over the chosen source's grid, or the search results under their sources'
// headers; one bar action types a URL. Closes answering the chosen URL, or "" to remove the
// icon.
CommonScaffold {
    id: page
    objectName: "iconPickerPage"

    property ViewRequest request: null
    property string value
    property string groupName
    readonly property alias model: vm
    readonly property real tileGap: 8
    readonly property int columns: Math.max(1, Math.ceil((list.width + tileGap) / (88 + tileGap)))
    readonly property real tileWidth: (list.width - (columns - 1) * tileGap) / columns

    title: Texts.icon
    actions: [linkAction]
    searchState: searchData

    IconPickerViewModel {
        id: vm
        value: page.value
        name: page.groupName
        columns: page.columns
        onCloseRequested: result => {
            if (page.request)
                page.request.answerPicked(result)
            BaseNavigator.pop(page)
        }
    }
    AppBarSearchState {
        id: searchData
        onSearch: query => vm.search(query)
    }
    IconButtonData {
        id: linkAction
        objectName: "iconPickerUrl"
        glyph: "profilesLink"
        tooltip: Texts.iconUrl
        onPressed: vm.askUrl()
    }

    ListView {
        id: list
        objectName: "iconPickerList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 20 + BottomInsetScope.inset
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: vm.lines
        header: Column {
            width: list.width // qmllint disable compiler
            spacing: 16
            bottomPadding: 16
            CommonCard {
                objectName: "iconPickerCurrent"
                width: parent.width
                visible: page.value.length > 0 // qmllint disable compiler
                displayOnly: true
                padding: 12
                implicitHeight: 64
                Row {
                    anchors.fill: parent
                    spacing: 12
                    TargetIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: page.value // qmllint disable compiler
                        size: 40
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - 12 - removeButton.width - 12
                        TooltipLabel {
                            objectName: "iconPickerCurrentTitle"
                            width: parent.width
                            role: AppTextStyle.Body
                            text: vm.currentTitle // qmllint disable compiler
                        }
                        AppText {
                            objectName: "iconPickerCurrentSubtitle"
                            width: parent.width
                            visible: text.length > 0
                            role: AppTextStyle.Footnote
                            color: Theme.colors.onSurfaceVariant
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: vm.currentSubtitle // qmllint disable compiler
                        }
                    }
                    EntryButton {
                        id: removeButton
                        objectName: "iconPickerRemove"
                        anchors.verticalCenter: parent.verticalCenter
                        add: false
                        tooltip: Texts.remove
                        onPressed: vm.remove() // qmllint disable compiler
                    }
                }
            }
            ListView {
                objectName: "iconPickerSources"
                width: parent.width
                height: visible ? 44 : 0
                visible: !vm.searching && !vm.loading && count > 0 // qmllint disable compiler
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: vm.sources // qmllint disable compiler
                // The roles stand on a holder of their own: label and selected are the card's
                // own properties too.
                delegate: Item {
                    id: source
                    required property string key
                    required property string label
                    required property bool selected
                    implicitWidth: card.implicitWidth
                    height: 44
                    SettingTextCard {
                        id: card
                        objectName: "iconSource_" + source.key
                        anchors.verticalCenter: parent.verticalCenter
                        selected: source.selected
                        label: source.label
                        onActivated: vm.selectSource(source.key) // qmllint disable compiler
                    }
                }
            }
        }
        delegate: Item {
            id: line
            required property string header
            required property int first
            required property int count
            width: list.width // qmllint disable compiler
            implicitHeight: header.length > 0 ? heading.implicitHeight : tiles.implicitHeight + page.tileGap // qmllint disable compiler
            ListHeader {
                id: heading
                visible: line.header.length > 0
                width: parent.width
                title: line.header
            }
            Row {
                id: tiles
                // Anchored, so that a right-to-left layout starts the line at the right.
                anchors.left: parent.left
                anchors.right: parent.right
                visible: line.header.length === 0
                spacing: page.tileGap // qmllint disable compiler
                Repeater {
                    model: line.count
                    IconGridTile {
                        required property int index
                        readonly property int at: line.first + index // qmllint disable compiler
                        objectName: "iconTile_" + at
                        width: page.tileWidth // qmllint disable compiler
                        url: vm.tileUrl(at) // qmllint disable compiler
                        label: vm.tileLabel(at) // qmllint disable compiler
                        selected: vm.tileSelected(at) // qmllint disable compiler
                        forgettable: vm.forgettable(at) // qmllint disable compiler
                        onClicked: vm.pick(at) // qmllint disable compiler
                        onForget: vm.forget(at) // qmllint disable compiler
                    }
                }
            }
        }
    }

    NullStatus {
        objectName: "iconPickerEmpty"
        anchors.fill: parent
        anchors.topMargin: page.value.length > 0 ? 96 : 0
        visible: vm.emptyText.length > 0
        illustration: vm.searching ? NullStatusIllustration.Search : NullStatusIllustration.Icons
        message: vm.emptyText
    }
}
