import QtQuick
import Tarnwick.Ui

// One section of the hot-key page: a row per action of its model.
ListSection {
    id: section

    property var sectionModel
    required property Item page

    width: parent ? parent.width : implicitWidth

    Repeater {
        model: section.sectionModel
        ListRow {
            id: row
            required property string key
            required title
            required property string glyph
            required property var keyParts
            required property bool bound
            required property bool failed
            objectName: "hotKeyRow_" + key
            subtitle: failed ? Texts.hotkeyUnavailable : ""
            error: failed
            Accessible.name: title
            leading: Component { GlyphIcon { name: row.glyph } } // qmllint disable compiler
            trailing: Component {
                Row {
                    spacing: 4
                    AppText {
                        visible: !row.bound // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        role: AppTextStyle.Subheadline
                        color: Theme.colors.outline
                        text: Texts.hotkeyNotSet
                    }
                    KeyCaps {
                        visible: row.bound // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        parts: row.keyParts // qmllint disable compiler
                        error: row.failed // qmllint disable compiler
                    }
                    FormIconButton {
                        objectName: "hotKeyRemove_" + row.key // qmllint disable compiler
                        visible: row.bound // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "cross"
                        iconSize: 20
                        tooltip: Texts.remove
                        // Which key it removes, for a screen reader that meets it alone.
                        label: Texts.removeNamed(row.title) // qmllint disable compiler
                        onPressed: section.page.model.remove(row.key) // qmllint disable compiler
                    }
                }
            }
            onTapped: section.page.record(row.key) // qmllint disable compiler
        }
    }
}
