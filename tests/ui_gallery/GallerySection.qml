import QtQuick
import Tarnwick.Ui

// A titled block of the gallery.
Column {
    id: section

    property string title
    default property alias content: body.data

    spacing: 8
    width: parent ? parent.width : 0

    AppText {
        width: section.width
        wrapMode: Text.Wrap
        role: AppTextStyle.Headline
        text: section.title
        color: Theme.colors.onSurfaceVariant
    }
    Column {
        id: body
        width: section.width
        spacing: 8
    }
}
