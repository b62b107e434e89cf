import QtQuick
import Tarnwick.Ui
import Tarnwick.Shell
import Tarnwick.Views.Connect
import Tarnwick.Views.Shared

// Tells the user that Enhanced mode could not start, with a retry; takes no room otherwise.
Item {
    id: root

    implicitWidth: banner.implicitWidth
    implicitHeight: fallback.shown ? banner.implicitHeight : 0
    visible: fallback.shown

    EnhancedFallbackModel {
        id: fallback
        dialogs: ShellRoot.tipDialog
    }

    NoticeBanner {
        id: banner
        objectName: "enhancedFallbackBanner"
        width: root.width
        tone: "warning"
        message: Texts.enhancedFallback
        action: Component {
            TonalButton {
                objectName: "enhancedRetry"
                size: TonalButtonSize.Compact
                text: Texts.enhancedRetry
                onClicked: fallback.retry() // qmllint disable compiler
            }
        }
    }
}
