import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// One line of the lines page, on its own rounded card: a leading flag or glyph tile (one column
// only), the title and details, the selected check (with "In use" where the row has room) and
// the delay, which also tests the line.
Item {
    id: root

    // The roles of LinesViewModel.lines and .automatic.
    required property string name
    required property string type
    required property string title
    required property string subtitle
    required property string flag
    required property bool automatic
    required property bool selected
    required property bool compact
    property string groupName
    property string testUrl
    property bool leading: false
    signal picked(string name)

    implicitHeight: compact ? compactBox.implicitHeight + 24
                            : Math.max(56, regularTexts.implicitHeight + 20)
    activeFocusOnTab: true
    SurfaceScope.raised: true
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.selected
                            ? (root.subtitle.length > 0 ? Texts.linesInUse + ", " + root.subtitle
                                                        : Texts.linesInUse)
                            : root.subtitle
    Accessible.selected: selected
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.picked(root.name)
    Keys.onReturnPressed: root.picked(root.name)
    Keys.onSpacePressed: root.picked(root.name)

    LineDelayWatch {
        id: delay
        name: root.name
        type: root.type
        testUrl: root.testUrl
    }

    RoundedShape {
        anchors.fill: parent
        radius: 16
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        borderColor: Theme.colors.primary
        borderWidth: root.activeFocus ? 2 : 0
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        anchors.fill: parent
        radius: 16
        color: Theme.colors.withOpacity(Theme.colors.onSurface,
                                        touch.pressed ? 0.1 : touch.containsMouse ? 0.04 : 0)
        mirrored: root.LayoutMirroring.enabled
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.picked(root.name)
    }

    // The regular row.
    Item {
        anchors.fill: parent
        visible: !root.compact
        // The flag, or a shield (a bolt for the automatic choice) where the line has none.
        Item {
            id: lead
            readonly property bool active: root.leading
            visible: active
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            EmojiTile {
                visible: root.flag.length > 0
                emoji: root.flag
            }
            IconTile {
                visible: root.flag.length === 0
                size: 36
                glyph: root.automatic ? "homeBolt" : "shield"
            }
        }
        Column {
            id: regularTexts
            anchors.left: lead.active ? lead.right : parent.left
            anchors.leftMargin: lead.active ? 16 : 16
            anchors.right: regularTrailing.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            EmojiText {
                objectName: "lineTitle"
                width: parent.width
                role: AppTextStyle.Body
                emphasized: root.selected
                color: root.selected ? Theme.colors.primary : Theme.colors.onSurface
                content: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                width: parent.width
                visible: text.length > 0
                role: AppTextStyle.Subheadline
                color: Theme.colors.onSurfaceVariant
                text: root.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            id: regularTrailing
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            GlyphIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.selected
                name: "check"
                size: 20
                color: Theme.colors.primary
            }
            AppText {
                objectName: "lineInUse"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.selected
                role: AppTextStyle.Subheadline
                emphasized: true
                color: Theme.colors.primary
                text: Texts.linesInUse
                maximumLineCount: 1
            }
            LinesDelayControl {
                anchors.verticalCenter: parent.verticalCenter
                watch: delay
                glyphSize: 18
            }
        }
    }

    // Two columns: the title on up to two lines, the details and the delay under it.
    Item {
        id: compactBox
        anchors.fill: parent
        visible: root.compact
        implicitHeight: compactTitle.implicitHeight - compactTitle.bottomPadding + 4
                        + compactLine.height
        EmojiText {
            id: compactTitle
            objectName: "lineTitleCompact"
            // Anchored, not placed, so the title keeps to the start edge under right-to-left.
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.top: parent.top
            anchors.topMargin: 12
            width: parent.width - 24 - (root.selected ? 24 : 0)
            role: AppTextStyle.Body
            emphasized: root.selected
            color: root.selected ? Theme.colors.primary : Theme.colors.onSurface
            content: root.title
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            // A title with a flag is rich text, clipped to its line boxes: room under the last
            // line keeps its descenders.
            bottomPadding: hasEmoji ? Math.ceil(titleMetrics.descent) : 0
        }
        FontMetrics {
            id: titleMetrics
            font: compactTitle.font
        }
        GlyphIcon {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.selected
            name: "check"
            size: 20
            color: Theme.colors.primary
        }
        Item {
            id: compactLine
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.top: compactTitle.bottom
            anchors.topMargin: 4 - compactTitle.bottomPadding
            width: compactTitle.width
            height: Math.max(20, compactDetails.implicitHeight)
            AppText {
                id: compactDetails
                anchors.left: parent.left
                anchors.right: compactDelay.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                text: root.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            LinesDelayControl {
                id: compactDelay
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                watch: delay
                glyphSize: 16
                plain: true
            }
        }
    }
}
