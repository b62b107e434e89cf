pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Home

// The sites page: well-known websites by category, six a row from a width of 600 (else three);
// a tap opens the site outside the application.
Item {
    id: root

    anchors.fill: parent

    SitesModel {
        id: sites
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.homeSites

        Flickable {
            id: scroll
            objectName: "sitesScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.y + column.implicitHeight + LayoutContext.bottomInset + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16
                y: LayoutContext.sectionsTopPadding
                width: scroll.width - 32
                readonly property int columns: sites.columnsFor(root.width)
                readonly property real cellWidth: width / columns

                Repeater {
                    model: sites.categories
                    delegate: Column {
                        id: category
                        required property int group
                        required property string label
                        width: column.width
                        AppText {
                            // The full width, so the title starts at the start edge both ways.
                            width: category.width
                            topPadding: 16
                            bottomPadding: 8
                            leftPadding: 4
                            rightPadding: 4
                            role: AppTextStyle.Subheadline
                            emphasized: true
                            text: category.label
                        }
                        // Mirrors itself under right to left, from its full width's end.
                        Grid {
                            objectName: "sitesGrid"
                            width: column.width
                            columns: column.columns
                            Repeater {
                                model: sites.sitesOf(category.group)
                                delegate: Item {
                                    id: site
                                    required property string url
                                    required property string name
                                    required property string icon
                                    required property string letter
                                    width: column.cellWidth
                                    height: column.cellWidth / 1.3
                                    SiteTile {
                                        anchors.fill: parent
                                        anchors.margins: 4
                                        name: site.name
                                        icon: site.icon
                                        letter: site.letter
                                        onActivated: sites.open(site.url)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
