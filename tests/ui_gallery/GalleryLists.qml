import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// List rows and sections, the keyed animated list, sortable rows, a collapsible section, a
// resizable table and the floating scrollbar.
Column {
    id: column

    property bool focusDemo: false

    spacing: 20

    component Icon: GlyphIcon {
        name: "check"
        size: 24
        color: Theme.colors.primary
    }

    GallerySection {
        title: "Sections and rows"
        Row {
            width: parent.width
            spacing: 16
            Column {
                width: (parent.width - 16) / 2
                ListSection {
                    title: "General"
                    footer: "Rows of one section read as one rounded card."
                    ListRow {
                        title: "Plain row with an icon"
                        leading: Component { Icon {} }
                    }
                    ListRow {
                        action: ListAction.Next
                        title: "Next row"
                        subtitle: "Opens a page; the chevron points to the trailing side"
                    }
                    ListRow {
                        action: ListAction.Options
                        title: "Options row"
                        trailing: Component {
                            Row {
                                spacing: 4
                                AppText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Automatic"
                                    color: Theme.colors.onSurfaceVariant
                                }
                                GlyphIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "upDown"
                                    size: 20
                                    color: Theme.colors.onSurfaceVariant
                                }
                            }
                        }
                    }
                    ListRow {
                        title: "Pressed row hides both lines"
                        objectName: "galleryPressedRow"
                    }
                    ListRow {
                        title: "Row with a validation issue"
                        error: true
                    }
                }
                ListSection {
                    ListRow { title: "A section without a title starts with a gap" }
                }
                ListSection {
                    title: "Empty section: nothing shows"
                }
            }
            Column {
                width: (parent.width - 16) / 2
                ListSection {
                    title: "Sortable (sort mode on)"
                    SortableList {
                        width: parent.width
                        height: contentHeight
                        interactive: false
                        grouped: true
                        sorting: true
                        source: ListModel {
                            ListElement { key: "a"; name: "Direct" }
                            ListElement { key: "b"; name: "Proxy" }
                            ListElement { key: "c"; name: "Reject" }
                        }
                        row: SortableRow {
                            id: sample
                            required property string name
                            ListRow {
                                width: sample.width
                                title: sample.name
                                sortIndex: sample.index
                                sorting: sample.sorting
                                sortList: sample.list
                                trailing: Component { Icon {} }
                            }
                        }
                    }
                }
                ListSection {
                    title: "Keyed animated list"
                    KeyedAnimatedList {
                        width: parent.width
                        height: contentHeight
                        interactive: false
                        grouped: true
                        source: ListModel {
                            ListElement { key: "example.com" }
                            ListElement { key: "api.example.org" }
                            ListElement { key: "cdn.example.net" }
                        }
                        row: ListRow {
                            property var modelData
                            property int index
                            title: modelData ? modelData.key : ""
                            subtitle: "Connection " + (index + 1)
                        }
                    }
                }
                AnimatedSection {
                    title: "Animated entries"
                    footer: "Rows grow in and shrink out by key; the group follows."
                    source: ListModel {
                        ListElement { key: "Hong Kong" }
                        ListElement { key: "Tokyo" }
                        ListElement { key: "Singapore" }
                    }
                    row: ListRow {
                        property var modelData
                        property int index
                        title: modelData ? modelData.key : ""
                        subtitle: "Member " + (index + 1)
                    }
                }
                CollapsibleSection {
                    title: "Collapsible section"
                    itemCount: 3
                    expanded: true
                    row: ListRow {
                        property int index
                        title: "Member " + (index + 1)
                    }
                }
                CollapsibleSection {
                    title: "Folded section"
                    itemCount: 12
                    row: ListRow {
                        property int index
                        title: "Member " + (index + 1)
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Table with resizable columns and the floating scrollbar"
        Item {
            width: parent.width
            height: 220
            // The gallery has no state container, so the widths here are fixed; the resizable
            // header with its stored widths is exercised by the list view tests.
            QtObject {
                id: tableWidths
                readonly property var columns: [{label: "Time"}, {label: "Domain"},
                    {label: "Type"}, {label: "Result"}, {label: "Elapsed", alignEnd: true}]
                readonly property var widths: [80, (table.width - 228) * 0.565, 72,
                    (table.width - 228) * 0.435, 76]
            }
            Column {
                id: table
                width: parent.width - 16
                Item {
                    width: table.width
                    height: 36
                    TableCells {
                        columns: tableWidths.columns
                        widths: tableWidths.widths
                        rowHeight: 36
                        cell: AppText {
                            property int column
                            role: AppTextStyle.Footnote
                            emphasized: true
                            color: Theme.colors.onSurfaceVariant
                            text: tableWidths.columns[column].label
                            elide: Text.ElideRight
                        }
                    }
                }
                ListView {
                    id: tableRows
                    width: table.width
                    height: 184
                    clip: true
                    model: 40
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: TableCells {
                        id: tableRow
                        required property int index
                        columns: tableWidths.columns
                        widths: tableWidths.widths
                        rowHeight: 30
                        cell: AppText {
                            property int column
                            role: AppTextStyle.Footnote
                            elide: Text.ElideRight
                            text: [("10:0" + (tableRow.index % 10)), "host" + tableRow.index
                                + ".example.com", "A", "93.184.216." + tableRow.index,
                                (tableRow.index * 7 % 90) + " ms"][column]
                        }
                    }
                }
            }
            FloatingScrollbar {
                flickable: tableRows
                y: 36
                height: 184
                labelOf: fraction => "10:0" + Math.round(fraction * 9)
            }
        }
    }
}
