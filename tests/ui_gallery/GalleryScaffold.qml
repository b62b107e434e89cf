import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The page scaffold: a bar whose actions fold into the overflow menu as it narrows, the search
// open in the bar, a sheet page with its docked search and keyword chips, and a form sheet's
// foot buttons.
Column {
    id: column

    spacing: 20

    component Body: Column {
        anchors.fill: parent
        topPadding: FloatingBarScope.inset
        leftPadding: 16
        rightPadding: 16
        Repeater {
            model: ["Home Wi-Fi", "Office", "Travel"]
            ListRow {
                required property string modelData
                required property int index
                width: parent.width - 32
                title: modelData
                ItemPositionProvider.position: index === 0 ? ItemPosition.Start
                    : index === 2 ? ItemPosition.End : ItemPosition.Middle
            }
        }
    }

    component Frame: RoundedShape {
        width: column.width
        height: 200
        radius: 16
        clip: true
        color: Theme.colors.surfaceColor(SurfaceLevel.Page)
        borderColor: Theme.colors.outlineVariant
        borderWidth: 1
        mirrored: LayoutMirroring.enabled
    }

    GallerySection {
        title: "Bar actions: all fit at full width, two fold at 300"
        Frame {
            CommonScaffold {
                anchors.fill: parent
                title: "Profiles"
                searchState: AppBarSearchState {}
                actions: [
                    IconButtonData { glyph: "sort"; tooltip: "Sort"; onPressed: {} },
                    IconButtonData { glyph: "check"; tooltip: "Select"; onPressed: {} }
                ]
                Body {}
            }
        }
        Frame {
            width: 300
            CommonScaffold {
                anchors.fill: parent
                title: "Profiles"
                searchState: AppBarSearchState {}
                actions: [
                    IconButtonData { glyph: "sort"; tooltip: "Sort"; onPressed: {} },
                    IconButtonData { glyph: "check"; tooltip: "Select"; onPressed: {} },
                    IconButtonData { glyph: "clock"; tooltip: "History"; isLoading: true }
                ]
                Body {}
            }
        }
    }

    GallerySection {
        title: "Search open in the bar, loading"
        Frame {
            MediaScope.disableAnimations: true
            CommonScaffold {
                id: searching
                anchors.fill: parent
                title: "Rules"
                isLoading: true
                searchState: AppBarSearchState {}
                searchActions: [
                    IconButtonData { glyph: "check"; tooltip: "Select"; onPressed: {} }
                ]
                actions: [ IconButtonData { glyph: "sort"; tooltip: "Sort"; onPressed: {} } ]
                Body {}
                // Typed, so it stays open when the next sample's field takes the focus.
                Component.onCompleted: Qt.callLater(() => {
                    searching.scaffoldState.enterSearch()
                    searching.scaffoldState.editSearchText("geo")
                })
            }
        }
    }

    GallerySection {
        title: "Search open on glass: the field and its buttons melt on one surface; compact with cancel"
        Frame {
            MediaScope.disableAnimations: true
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                anchors.fill: parent
                backdrop: stripes
                Rectangle {
                    id: stripes
                    anchors.fill: parent
                    color: Theme.colors.surfaceColor(SurfaceLevel.Page)
                    Repeater {
                        model: 12
                        Rectangle {
                            required property int index
                            x: index * 48
                            width: 24
                            height: 110
                            color: ["#FF5E5E", "#3D7BFF", "#D9B25F"][index % 3]
                        }
                    }
                }
                CommonScaffold {
                    id: glassSearching
                    anchors.fill: parent
                    title: "Connections"
                    searchState: AppBarSearchState {}
                    searchActions: [
                        IconButtonData { glyph: "check"; tooltip: "Select"; onPressed: {} },
                        IconButtonData { glyph: "upDown"; tooltip: "Order"; onPressed: {} }
                    ]
                    Body {}
                    Component.onCompleted: Qt.callLater(() => {
                        glassSearching.scaffoldState.enterSearch()
                        glassSearching.scaffoldState.editSearchText("example.com")
                    })
                }
            }
        }
        Frame {
            width: Math.min(column.width, 380)
            MediaScope.disableAnimations: true
            ViewScope.isMobile: true
            CommonScaffold {
                id: compactSearching
                anchors.fill: parent
                title: "Rules"
                keepSearchInBar: true
                searchState: AppBarSearchState {}
                searchActions: [
                    IconButtonData { glyph: "check"; tooltip: "Select"; onPressed: {} }
                ]
                Body {}
                Component.onCompleted: Qt.callLater(() => compactSearching.scaffoldState.enterSearch())
            }
        }
    }

    GallerySection {
        title: "Sheet page: docked search, keywords, close"
        Frame {
            height: 300
            SheetProvider.type: SheetType.SideSheet
            CommonScaffold {
                id: keyworded
                anchors.fill: parent
                title: "Requests"
                searchState: AppBarSearchState {}
                Body {}
                Component.onCompleted: {
                    keyworded.addKeyword("example.com")
                    keyworded.addKeyword("Chrome")
                }
            }
        }
        Frame {
            height: 300
            SheetProvider.type: SheetType.BottomSheet
            CommonScaffold {
                anchors.fill: parent
                title: "Connections"
                searchState: AppBarSearchState {}
                Body {}
            }
        }
    }

    GallerySection {
        title: "Form sheet at its root"
        // A form sheet takes the height of its content: the body, then the foot buttons.
        Frame {
            height: formSheet.implicitHeight
            SheetProvider.type: SheetType.FormSheet
            CommonScaffold {
                id: formSheet
                anchors.fill: parent
                title: "Edit profile"
                confirmAction: IconButtonData { tooltip: "Save"; onPressed: {} }
                Body {}
            }
        }
    }
}
