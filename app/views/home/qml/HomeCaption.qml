import QtQuick
import Tarnwick.Ui

// A small caption over a home section, in the muted footnote style.
AppText {
    role: AppTextStyle.Footnote
    color: Theme.colors.onSurfaceVariant
    leftPadding: 4
    rightPadding: 4
}
