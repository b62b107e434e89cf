import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Shared

// A record's details in a sheet: titled sections of label and value rows; a row with a copy text
// copies it on tap. A live connection also offers to close it.
Item {
    id: root

    // The request it was opened by: the title, the rows, the row's key and the table's view model.
    property ViewRequest request: null
    readonly property string title: request ? request.title : ""
    readonly property QtObject rows: request ? request.subject : null
    readonly property RecordTableViewModel viewModel: request ? request.model as RecordTableViewModel : null
    // Set for a live connection: its close action closes it there.
    readonly property ConnectionsViewModel closer: request ? request.model as ConnectionsViewModel : null
    readonly property string closeKey: request ? request.key : ""

    anchors.fill: parent

    IconButtonData {
        id: closeAction
        glyph: "clear"
        tooltip: Texts.blockConnection
        onPressed: {
            root.closer.closeConnection(root.closeKey)
            BaseNavigator.pop(root)
        }
    }

    CommonScaffold {
        anchors.fill: parent
        title: root.title
        actions: root.closer === null ? [] : [closeAction]

        ListView {
            id: list
            objectName: "recordDetailRows"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            topMargin: LayoutContext.sectionsTopPadding
            bottomMargin: LayoutContext.bottomInset + 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.rows
            section.property: "section"
            section.delegate: AppText {
                required property string section
                width: ListView.view.width
                height: implicitHeight + 16
                verticalAlignment: Text.AlignBottom
                role: AppTextStyle.Footnote
                emphasized: true
                color: Theme.colors.onSurfaceVariant
                text: section
            }
            delegate: Rectangle {
                id: detailRow
                required property string label
                required property string value
                required property string copyText
                required property list<string> chips
                required property bool error
                required property string rowId
                objectName: "detailRow_" + rowId
                width: ListView.view.width
                height: Math.max(48, line.implicitHeight + 20)
                color: Theme.colors.surfaceColor(detailRow.SurfaceScope.raisedLevel)
                Accessible.role: copyText !== "" ? Accessible.Button : Accessible.StaticText
                Accessible.name: label + " " + value
                Row {
                    id: line
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 20
                    AppText {
                        id: labelText
                        width: detailRow.value === "" && detailRow.chips.length === 0
                               ? line.width : Math.min(implicitWidth, line.width / 2)
                        role: AppTextStyle.Body
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: detailRow.error ? Theme.colors.error : Theme.colors.onSurface
                        text: detailRow.label
                    }
                    AppText {
                        visible: detailRow.value !== ""
                        width: line.width - labelText.width - 20
                        role: AppTextStyle.Body
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        color: Theme.colors.onSurfaceVariant
                        text: detailRow.value
                    }
                    Flow {
                        visible: detailRow.chips.length > 0
                        width: line.width - labelText.width - 20
                        spacing: 4
                        Repeater {
                            model: detailRow.chips
                            delegate: MetaChip {
                                required property string modelData
                                label: modelData
                            }
                        }
                    }
                }
                TapHandler {
                    enabled: detailRow.copyText !== ""
                    onTapped: root.viewModel.copy(detailRow.copyText) // qmllint disable compiler
                }
            }
        }
    }
}
