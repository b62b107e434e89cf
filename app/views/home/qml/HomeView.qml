import QtQuick
import Tarnwick.Ui

// The home page: the product's wordmark over the banners, the connect panel, the line in use,
// the account card and the quick links, on the brand's glow.
Item {
    id: root

    anchors.fill: parent

    CommonScaffold {
        anchors.fill: parent
        titleItem: Component {
            BrandWordmark {
                label: "Tarnwick"
            }
        }

        Item {
            anchors.fill: parent
            // On the shell's page area, whose colour the glow paints under itself.
            AuroraBackdrop {
                anchors.fill: parent
                base: Theme.colors.surfaceColor(SurfaceLevel.Page)
            }
            Flickable {
                id: scroll
                objectName: "homeScroll"
                anchors.fill: parent
                contentWidth: width
                contentHeight: body.y + body.implicitHeight + LayoutContext.bottomInset + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                HomeBody {
                    id: body
                    x: 16
                    y: LayoutContext.sectionsTopPadding
                    width: scroll.width - 32
                    windowSize: ViewScope.present ? ViewScope.size : Qt.size(root.width, root.height)
                }
            }
        }
    }
}
