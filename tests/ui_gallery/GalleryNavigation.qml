import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The navigator: a page pushed over the home page, a sheet open over a page (a bottom snap
// sheet in compact windows, a side sheet in wide ones) and a form sheet.
Column {
    id: column

    spacing: 20

    component DemoPage: Item {
        id: page
        property string title
        property string note
        property color tint: Theme.colors.surfaceColor(SurfaceLevel.Page)
        implicitHeight: 0

        Rectangle {
            anchors.fill: parent
            color: page.tint
        }
        Column {
            x: 16
            y: 16
            width: page.width - 32
            spacing: 6
            AppText {
                width: parent.width
                role: AppTextStyle.Title3
                emphasized: true
                text: page.title
            }
            AppText {
                width: parent.width
                role: AppTextStyle.Subheadline
                color: Theme.colors.onSurfaceVariant
                text: page.note
                wrapMode: Text.Wrap
            }
            Repeater {
                model: 3
                RoundedShape {
                    required property int index
                    width: parent.width
                    height: 44
                    radius: 16
                    color: Theme.colors.surfaceColor(SurfaceLevel.Card)
                    mirrored: LayoutMirroring.enabled
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        role: AppTextStyle.Body
                        text: "Row " + (parent.index + 1)
                    }
                }
            }
        }
    }

    Component {
        id: home
        DemoPage {
            title: "Home"
            note: "The first page of the navigator."
        }
    }
    Component {
        id: detail
        DemoPage {
            title: "Pushed page"
            note: column.ViewScope.isMobile ? "Slid in on the shared axis; drag it back."
                                            : "Faded in; drag it back toward the trailing side."
        }
    }
    Component {
        id: sheetContent
        DemoPage {
            title: "Sheet"
            note: SheetProvider.type === SheetType.BottomSheet ? "A bottom sheet at its first stop."
                                                               : "A side sheet from the right edge."
            tint: "transparent"
        }
    }
    Component {
        id: formContent
        DemoPage {
            title: "Form sheet"
            note: "A centred card on the scrim."
            tint: "transparent"
            implicitHeight: 260
        }
    }

    GallerySection {
        title: "Pushed page"
        Navigator {
            id: pushed
            width: parent.width
            height: 300
            clip: true
            initialPage: home
            Component.onCompleted: BaseNavigator.push(pushed, detail)
        }
    }
    GallerySection {
        title: "Sheet"
        Navigator {
            id: sheeted
            width: parent.width
            height: 420
            clip: true
            initialPage: home
            Component.onCompleted: Sheets.showSheet(sheeted, sheetContent)
        }
    }
    GallerySection {
        title: "Form sheet"
        Navigator {
            id: formed
            width: parent.width
            height: 380
            clip: true
            initialPage: home
            Component.onCompleted: Sheets.showFormSheet(formed, formContent)
        }
    }
    Component {
        id: containerHome
        Item {
            OpenContainer {
                id: card
                x: 16
                y: 16
                width: 220
                height: 72
                closedRadius: 16
                closedColor: Theme.colors.surfaceColor(SurfaceLevel.Card)
                closedComponent: Component {
                    RoundedShape {
                        radius: 16
                        color: Theme.colors.surfaceColor(SurfaceLevel.Card)
                        mirrored: LayoutMirroring.enabled
                        AppText {
                            anchors.centerIn: parent
                            role: AppTextStyle.Body
                            text: "Card"
                        }
                    }
                }
                openComponent: Component {
                    DemoPage {
                        title: "Opened page"
                        note: "Grown out of the card; it closes back onto it."
                    }
                }
            }
            Component.onCompleted: card.open()
        }
    }
    GallerySection {
        title: "Open container"
        Navigator {
            width: parent.width
            height: 300
            clip: true
            initialPage: containerHome
        }
    }
}
