import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The search box: a single-line stadium field with a leading glyph, a hint, a clear button while
// it holds text and an optional trailing control. The focus outline shows for focus that came by
// key (or any focus in remote mode), never after a click.
T.TextField {
    id: field

    property string glyph: "search"
    property string hintText
    property real fieldHeight: InputRules.barHeight
    property Component trailing: null
    property bool remoteMode: false
    readonly property bool empty: text.length === 0
    readonly property bool showsFocusOutline: activeFocus && (remoteMode
        || focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason)
    readonly property real startInset: 41
    readonly property real endInset: empty && trailing === null ? 12 : trailingRow.width
    readonly property bool mirrored: LayoutMirroring.enabled

    // The query as the user changed it, also "" after a clear.
    signal queryChanged(string query)
    signal submitted()

    function clear() {
        field.text = "";
        field.queryChanged("");
    }

    implicitWidth: 280
    implicitHeight: fieldHeight
    maximumLength: 256
    leftPadding: mirrored ? endInset : startInset
    rightPadding: mirrored ? startInset : endInset
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    horizontalAlignment: TextInput.AlignLeft
    placeholderText: hintText.length > 0 ? hintText : Texts.search
    placeholderTextColor: Theme.colors.onSurfaceVariant
    color: Theme.colors.onSurface
    selectionColor: Theme.colors.primaryContainer
    selectedTextColor: Theme.colors.onPrimaryContainer
    font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
    inputMethodHints: Qt.ImhNoAutoUppercase
    EnterKey.type: Qt.EnterKeySearch
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    onTextEdited: field.queryChanged(field.text)
    onAccepted: field.submitted()

    background: InputBorderShape {
        color: Theme.colors.primary
        borderWidth: field.showsFocusOutline ? 2 : 0
        radius: 1000
        mirrored: field.mirrored
    }

    T.Label {
        id: hint
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height
        visible: field.empty && field.preeditText.length === 0
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    GlyphIcon {
        x: field.mirrored ? field.width - 12 - width : 12
        anchors.verticalCenter: parent.verticalCenter
        name: field.glyph
        size: 20
        color: Theme.colors.onSurfaceVariant
    }
    Row {
        id: trailingRow
        x: field.mirrored ? 0 : field.width - width
        height: field.height
        visible: !(field.empty && field.trailing === null)
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.trailing
        }
        Item {
            visible: field.empty
            width: 8
            height: 1
        }
        ButtonBase {
            id: clearButton
            objectName: "clearSearch"
            visible: !field.empty
            width: 49
            height: field.height
            focusPolicy: Qt.NoFocus
            Accessible.name: Texts.clearSearch
            onClicked: field.clear()
            contentItem: GlyphIcon {
                name: "clear"
                color: Theme.colors.onSurface
            }
            background: Item {}
        }
    }
}
