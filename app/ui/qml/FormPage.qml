import QtQuick
import Tarnwick.Ui

// The page frame of a form: a bar with the title, the further actions and the check-mark save
// action (busy and inert while `saving`), then one list: the error banner and the sections.
// (Its own bar until the page scaffold settles; the public properties are the scaffold's.)
FocusScope {
    id: page

    property string title
    // The save action's tooltip.
    property string saveText: Texts.save
    // Further bar actions beside the save action.
    property list<IconButtonData> actions
    property string errorText
    property bool saving: false
    default property alias content: rows.data
    readonly property alias banner: banner
    readonly property alias flickable: flick
    readonly property alias saveAction: saveData
    readonly property bool inSheet: SheetProvider.type === SheetType.BottomSheet

    signal save()

    // Runs the save action as its button would.
    function submit() {
        if (!page.saving)
            page.save()
    }

    implicitWidth: 440
    implicitHeight: bar.height + list.implicitHeight
    Keys.onEscapePressed: BaseNavigator.pop(page)

    IconButtonData {
        id: saveData
        glyph: "check"
        tooltip: page.saveText
        isLoading: page.saving
        onPressed: page.submit()
    }

    Item {
        id: bar
        width: page.width
        height: (page.inSheet ? 20 : 8) + 48 + 8
        SheetDragHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.inSheet
        }
        AppText {
            objectName: "formPageTitle"
            y: (page.inSheet ? 20 : 8) + (48 - height) / 2
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, page.width - 2 * (trailing.width + 24))
            role: AppTextStyle.Headline
            emphasized: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: page.title
        }
        Row {
            id: trailing
            y: page.inSheet ? 20 : 8
            x: page.LayoutMirroring.enabled ? 16 : page.width - 16 - width
            spacing: 8
            LayoutMirroring.enabled: false
            Repeater {
                model: page.actions
                TonalIconButton {
                    required property var modelData
                    glyph: modelData.glyph
                    text: modelData.tooltip
                    selected: modelData.selected
                    enabled: modelData.actionable && !modelData.isLoading
                    onClicked: modelData.trigger()
                    FormTooltip {
                        shown: parent.hovered
                        text: parent.text
                    }
                }
            }
            TonalIconButton {
                id: saveButton
                objectName: "formSaveAction"
                glyph: page.saving ? "" : "check"
                text: page.saveText
                onClicked: saveData.trigger()
                FormTooltip {
                    shown: saveButton.hovered
                    text: page.saveText
                }
                CommonCircleLoading {
                    anchors.centerIn: parent
                    size: 20
                    visible: page.saving
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "formPageList"
        y: bar.height
        width: page.width
        height: page.height - bar.height
        contentWidth: width
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: list
            x: 16
            width: flick.width - 32
            bottomPadding: 20 + BottomInsetScope.inset
            ErrorBanner {
                id: banner
                width: list.width
                message: page.errorText
            }
            Column {
                id: rows
                width: list.width
            }
        }
    }
}
