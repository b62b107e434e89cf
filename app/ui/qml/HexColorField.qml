import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The hex colour field: six digits after a fixed "#", upper case, reported at the sixth. It
// follows the colour set elsewhere unless its own text already spells it, so typing is never
// disturbed by the echo of its own report.
T.TextField {
    id: field

    // The colour the field follows.
    property color value: "#ff000000"
    property color shownColor: "#ff000000"

    signal picked(color color)

    function follow() {
        if (HexColorRules.replaces(field.shownColor, field.value, field.text)) {
            field.text = HexColorRules.digitsOf(field.value)
            field.cursorPosition = field.text.length
        }
        field.shownColor = field.value
    }

    // A colour code reads left to right in every language: the "#" stays in front of its digits.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    horizontalAlignment: TextInput.AlignLeft
    implicitWidth: 160
    implicitHeight: 48
    leftPadding: 16 + prefix.implicitWidth + 2
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.colors.onSurface
    selectionColor: Theme.colors.primaryContainer
    selectedTextColor: Theme.colors.onPrimaryContainer
    font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
    inputMethodHints: Qt.ImhUppercaseOnly
    Accessible.role: Accessible.EditableText
    Accessible.name: Texts.hex
    Component.onCompleted: {
        field.text = HexColorRules.digitsOf(field.value)
        field.shownColor = field.value
    }
    onValueChanged: follow()
    // Filters the edit, then reports a colour at six digits.
    onTextEdited: if (HexColorRules.edit(field)) field.picked(HexColorRules.colorOf(field.text))

    background: Item {
        RoundedShape {
            anchors.fill: parent
            radius: 1000
            color: Theme.colors.surfaceColor(field.SurfaceScope.raisedLevel)
        }
        InputBorderShape {
            anchors.fill: parent
            color: Theme.colors.primary
            borderWidth: field.activeFocus ? 2 : 0
            radius: 1000
        }
    }

    T.Label {
        id: prefix
        x: 16
        height: field.height
        text: "#"
        font: field.font
        color: Theme.colors.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
    T.Label {
        x: field.leftPadding
        height: field.height
        visible: field.text.length === 0 && field.preeditText.length === 0
        text: Texts.hex
        font: field.font
        color: Theme.colors.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
}
