import QtQuick
import Tarnwick.Ui

// A dense theme for one filled button: 8 of side padding, none above and below, the compact
// side (two density steps below the standard button) and a tap target no larger than the button.
Item {
    id: root

    default property Item button

    implicitWidth: button ? button.implicitWidth : 0 // qmllint disable compiler
    implicitHeight: button ? button.implicitHeight : 0 // qmllint disable compiler
    TonalButtonTheme.size: TonalButtonSize.Compact

    onButtonChanged: {
        if (!button)
            return;
        button.parent = root;
        button.anchors.fill = root;
        button.leftPadding = 8; // qmllint disable compiler
        button.rightPadding = 8;
        button.topPadding = 0;
        button.bottomPadding = 0;
    }
}
