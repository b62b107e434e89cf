pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The payment methods as choice cards: a coloured letter mark, the name and its hint, a radio ring.
Column {
    id: root

    required property var model
    signal chosen(string id)

    spacing: 8

    AppText {
        width: root.width
        role: AppTextStyle.Headline
        text: Texts.shopPayWith
    }
    ListView {
        width: root.width
        height: contentHeight
        interactive: false
        spacing: 8
        model: root.model
        delegate: ShopChoiceCard {
            id: method
            required property string id
            required property string name
            required property string letter
            required property string markColor
            required property string hint
            required property bool chosen
            selected: chosen
            objectName: "method_" + id
            width: ListView.view.width
            horizontalInset: 12
            verticalInset: 8
            Accessible.name: name
            onClicked: root.chosen(id)

            Rectangle {
                id: mark
                anchors.left: parent.left
                width: 36
                height: 36
                radius: 16
                color: method.markColor !== "" ? method.markColor : Theme.colors.primary
                AppText {
                    anchors.centerIn: parent
                    emphasized: true
                    color: "white"
                    text: method.letter
                    textFormat: Text.PlainText
                }
            }
            Column {
                anchors.left: mark.right
                anchors.leftMargin: 12
                width: parent.width - mark.width - ring.width - 24
                anchors.verticalCenter: mark.verticalCenter
                spacing: 2
                AppText {
                    width: parent.width
                    emphasized: true
                    text: method.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                AppText {
                    width: parent.width
                    visible: method.hint !== ""
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: method.hint
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                id: ring
                anchors.right: parent.right
                anchors.verticalCenter: mark.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: "transparent"
                border.width: method.chosen ? 6 : 2
                border.color: method.chosen ? Theme.colors.primary : Theme.colors.outline
            }
        }
    }
}
