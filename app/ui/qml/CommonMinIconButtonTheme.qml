import QtQuick
import Tarnwick.Ui

// A dense theme for the icon buttons inside it: 4 of side padding, none above and below, the
// compact side (two density steps below the standard button, its 20 glyph) and tap targets no
// larger than the buttons.
Item {
    id: root

    default property Item content

    implicitWidth: content ? content.implicitWidth : 0 // qmllint disable compiler
    implicitHeight: content ? content.implicitHeight : 0 // qmllint disable compiler
    TonalButtonTheme.size: TonalButtonSize.Compact

    onContentChanged: {
        if (!content)
            return;
        content.parent = root;
        content.anchors.fill = root;
        // Any item may come in; only controls have padding.
        if ("leftPadding" in content) {
            content["leftPadding"] = 4; // qmllint disable compiler
            content["rightPadding"] = 4;
            content["topPadding"] = 0;
            content["bottomPadding"] = 0;
        }
    }
}
