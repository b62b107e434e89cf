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
            required property var model
            objectName: "hotKeyRow_" + model.key
            title: model.title
            subtitle: model.failed ? Texts.hotkeyUnavailable : ""
            error: model.failed
            Accessible.name: model.title
            leading: Component { GlyphIcon { name: row.model.glyph } }
            trailing: Component {
                Row {
                    spacing: 4
                    AppText {
                        visible: !row.model.bound
                        anchors.verticalCenter: parent.verticalCenter
                        role: AppTextStyle.Subheadline
                        color: Theme.colors.outline
                        text: Texts.hotkeyNotSet
                    }
                    KeyCaps {
                        visible: row.model.bound
                        anchors.verticalCenter: parent.verticalCenter
                        parts: row.model.keyParts
                        error: row.model.failed
                    }
                    FormIconButton {
                        objectName: "hotKeyRemove_" + row.model.key
                        visible: row.model.bound
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "cross"
                        iconSize: 20
                        tooltip: Texts.remove
                        onPressed: section.page.model.remove(row.model.key)
                    }
                }
            }
            onTapped: section.page.record(model.key)
        }
    }
}
