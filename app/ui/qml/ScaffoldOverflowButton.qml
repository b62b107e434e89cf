import QtQuick
import Tarnwick.Ui

// The bar's overflow button: three dots that open a menu of the actions that did not fit.
CommonPopupBox {
    id: box

    // The menu rows.
    property list<CommonPopupMenuItem> items

    placement: PopupPlacement.OverAnchorEnd
    popup: Component {
        CommonPopupMenu {
            items: box.items // qmllint disable compiler
        }
    }

    ElasticPress {
        reduceMotion: MediaScope.disableAnimations
        implicitWidth: more.implicitWidth
        implicitHeight: more.implicitHeight
        TonalIconButton {
            id: more
            objectName: "scaffoldMore"
            glyph: "more"
            text: Texts.more
            onClicked: box.open()
        }
    }
}
