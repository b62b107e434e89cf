import QtQuick
import Tarnwick.Ui

// A one-style label, ellipsized at its line limit, with the full text as a tooltip when cut off.
TooltipText {
    maximumLineCount: 1
    wrapMode: maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
}
