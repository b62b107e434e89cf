import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick.Shell

// The screen shown in place of the root view when start-up fails: details, copy, clear data, exit.
Rectangle {
    id: screen
    required property InitErrorScreenModel model
    readonly property initErrorTexts t: model.texts
    color: palette.window

    ScrollView {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actions.top }
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(720, scroll.availableWidth - 32)
            x: (scroll.availableWidth - width) / 2
            y: 32
            spacing: 0

            Rectangle {
                width: 56; height: 56; radius: 28
                color: "#ffdad6"
                Text { anchors.centerIn: parent; text: "\u26A0"; font.pixelSize: 28; color: "#410002" }
            }
            // Explicit start alignment, so a mirrored layout mirrors the texts too.
            Label {
                Layout.topMargin: 20; Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                text: screen.t.initFailed; font.pixelSize: 22; font.weight: Font.DemiBold
            }
            Label {
                Layout.topMargin: 8; Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                text: screen.t.initFailedTip; wrapMode: Text.Wrap; lineHeight: 1.6; opacity: 0.8
            }
            ErrorSection {
                Layout.topMargin: 28; Layout.fillWidth: true
                title: screen.t.errorDetails; body: screen.model.errorText
                background: "#ffdad6"; foreground: "#410002"; weight: Font.DemiBold
            }
            ErrorSection {
                Layout.topMargin: 20; Layout.fillWidth: true; Layout.bottomMargin: 24
                title: screen.t.stackTrace; body: screen.model.stackTrace
                background: Qt.darker(palette.window, 1.06); family: "monospace"; size: 12; spacing: 1.5
            }
        }
    }

    component ErrorSection: ColumnLayout {
        id: section
        property string title
        property string body
        property color background
        property color foreground: palette.windowText
        property int weight: Font.Normal
        property string family: ""
        property int size: 14
        property real spacing: 1.0
        Label {
            Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; textFormat: Text.PlainText
            text: section.title; font.weight: Font.DemiBold
        }
        Rectangle {
            Layout.fillWidth: true; Layout.topMargin: 8
            implicitHeight: bodyText.implicitHeight + 32
            radius: 24; color: section.background
            TextEdit {
                id: bodyText
                anchors { fill: parent; margins: 16 }
                text: section.body; readOnly: true; selectByMouse: true; wrapMode: TextEdit.Wrap
                color: section.foreground; horizontalAlignment: TextEdit.AlignLeft
                textFormat: TextEdit.PlainText
                font.weight: section.weight; font.pixelSize: section.size
                font.family: section.family.length ? section.family : font.family
            }
        }
    }

    Rectangle {
        id: actions
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: buttons.implicitHeight + 24
        color: screen.color
        // One row at the end side while it fits, else one column aligned to the end.
        Grid {
            id: buttons
            readonly property real room: Math.min(720, actions.width - 32)
            readonly property real rowWidth: exitButton.implicitWidth + copyButton.implicitWidth
                                             + clearButton.implicitWidth + 2 * spacing
            columns: rowWidth <= room ? 3 : 1
            anchors {
                right: parent.right
                rightMargin: Math.max(16, (actions.width - room) / 2)
                verticalCenter: parent.verticalCenter
            }
            layoutDirection: Qt.RightToLeft
            horizontalItemAlignment: Grid.AlignRight
            spacing: 8
            Button { id: exitButton; text: screen.t.exit; highlighted: true; enabled: !screen.model.busy; onClicked: screen.model.exit() }
            Button { id: copyButton; text: screen.t.copy; flat: false; onClicked: screen.model.copyDetails() }
            Button {
                id: clearButton
                text: screen.t.clearData; flat: true; enabled: !screen.model.busy
                palette.buttonText: "#ba1a1a"
                onClicked: screen.model.clearData()
            }
        }
    }

    Dialog {
        id: confirm
        anchors.centerIn: parent
        modal: true
        title: screen.t.clearData
        property bool answered: false
        Label { text: screen.t.clearDataAndExitTip; textFormat: Text.PlainText; wrapMode: Text.Wrap; width: Math.min(420, screen.width - 64) }
        footer: DialogButtonBox {
            // Each button closes the dialog itself: 6.4's qmllint cannot see the box's role enum.
            Button { text: screen.t.cancel; onClicked: confirm.reject() }
            Button { text: screen.t.confirm; onClicked: confirm.accept() }
        }
        onOpened: answered = false
        onAccepted: { answered = true; screen.model.answerConfirm(true) }
        onClosed: if (!answered) screen.model.answerConfirm(false)
    }

    ToolTip { id: snack; timeout: 4000; x: (screen.width - width) / 2; y: screen.height - actions.height - height - 12 }

    Connections {
        target: screen.model
        function onConfirmRequested() { confirm.open() }
        function onSnackBar(text: string) { snack.show(text, 4000) }
    }
}
