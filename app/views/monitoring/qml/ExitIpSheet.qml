import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Shared

// The exit address of one probe key: address, type and region, organisation and ASN, and the
// "Hide IP" switch; "Check again" probes once more. A hidden address shows as "*****" in a
// monospaced face, while a tap on its row still copies the real one.
Item {
    id: root

    readonly property string probeKey: request ? request.key : ""
    // The request it was opened by.
    property ViewRequest request: null

    anchors.fill: parent

    ExitIpSheetModel {
        id: vm
        probeKey: root.probeKey
    }

    IconButtonData {
        id: checkAgain
        glyph: "homeRetry"
        tooltip: Texts.ipQualityRetry
        isLoading: vm.probing
        onPressed: vm.refresh()
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.outboundIp
        actions: [checkAgain]

        ListView {
            id: list
            objectName: "exitIpRows"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            topMargin: LayoutContext.sectionsTopPadding
            bottomMargin: LayoutContext.bottomInset + 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.rows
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
                id: row
                required property string rowId
                required property string label
                required property string value
                required property real placeholder
                required property string copyText
                required property bool address
                readonly property string shownValue: address && copyText !== ""
                                                     ? vm.shown(value) : value // qmllint disable compiler
                objectName: "exitIpRow_" + rowId
                width: ListView.view.width
                height: 48
                // The row's own scope: a delegate torn down with the sheet outlives the page's.
                color: Theme.colors.surfaceColor(row.SurfaceScope.raisedLevel)
                Accessible.role: copyText !== "" ? Accessible.Button : Accessible.StaticText
                Accessible.name: label + " " + shownValue
                // Label at the start, value at the end, at least 20 apart: both anchored, so a
                // right-to-left page mirrors them instead of drawing one over the other.
                AppText {
                    objectName: "exitIpLabel_" + row.rowId
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, row.width - 32 - 20
                                    - (valueText.visible ? valueText.width : skeleton.width))
                    role: AppTextStyle.Body
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: row.label
                }
                TooltipLabel {
                    id: valueText
                    objectName: "exitIpValue_" + row.rowId
                    visible: row.placeholder === 0
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, row.width / 2)
                    role: AppTextStyle.Body
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    readonly property bool masked: row.address && vm.hideIp // qmllint disable compiler
                    readonly property font base: Theme.theme.font(role, emphasized, textScale)
                    font: !masked ? base
                        : base.pixelSize > 0 ? Qt.font({family: "JetBrains Mono", pixelSize: base.pixelSize})
                        : Qt.font({family: "JetBrains Mono", pointSize: base.pointSize})
                    color: Theme.colors.onSurfaceVariant
                    text: row.shownValue
                }
                SkeletonText {
                    id: skeleton
                    visible: row.placeholder > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.placeholder
                }
                TapHandler {
                    enabled: row.copyText !== ""
                    onTapped: vm.copy(row.copyText) // qmllint disable compiler
                }
            }
            footer: Column {
                width: ListView.view.width
                topPadding: 16
                AppText {
                    width: parent.width
                    height: implicitHeight + 16
                    verticalAlignment: Text.AlignBottom
                    role: AppTextStyle.Footnote
                    emphasized: true
                    color: Theme.colors.onSurfaceVariant
                    text: Texts.other
                }
                ListRow {
                    objectName: "hideIpRow"
                    width: parent.width
                    action: ListAction.Toggle
                    title: Texts.hideIp
                    checked: vm.hideIp // qmllint disable compiler
                    Accessible.name: Texts.hideIp
                    onToggled: value => vm.setHideIp(value)
                }
            }
        }
    }
}
