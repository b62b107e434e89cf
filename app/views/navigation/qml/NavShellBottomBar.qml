import QtQuick
import Tarnwick.Ui

// The compact layout's bottom navigation bar: one destination per current item (its glyph,
// filled while selected, over its caption); a choice only asks the shell to show that page.
Rectangle {
    id: root

    // The shell's entries: a list model with the roles glyph and label.
    property var destinations: null
    property int currentIndex: 0
    signal selected(int index)

    implicitHeight: 80 + MediaScope.paddingBottom
    color: Theme.theme.navigationBar

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.theme.divider
    }

    Row {
        anchors.fill: parent
        anchors.bottomMargin: root.MediaScope.paddingBottom
        Repeater {
            id: entries
            model: root.destinations
            delegate: Item {
                id: destination
                required property string glyph
                required property string label
                required property int index
                readonly property bool current: index === root.currentIndex // qmllint disable compiler
                objectName: "bottomBarDestination_" + index
                width: root.width / Math.max(1, entries.count) // qmllint disable compiler
                height: parent.height
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: caption.text
                Accessible.checkable: true
                Accessible.checked: current
                Accessible.onPressAction: if (ModalGate.reaches(root)) root.selected(index) // qmllint disable compiler
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                            || event.key === Qt.Key_Enter) {
                        root.selected(index)
                        event.accepted = true
                    }
                }

                RoundedShape {
                    id: pill
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    width: 64
                    height: 32
                    radius: 16
                    color: destination.current ? Theme.theme.navigationIndicator
                                               : Theme.colors.withOpacity(
                                                     Theme.colors.onSurface,
                                                     touch.containsMouse ? 0.04 : 0)
                }
                AnimatedGlyph {
                    anchors.centerIn: pill
                    name: destination.glyph
                    active: destination.current
                    color: destination.current ? Theme.colors.onSurface
                                               : Theme.colors.onSurfaceVariant
                }
                AppText {
                    id: caption
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: pill.bottom
                    anchors.topMargin: 4
                    width: Math.min(implicitWidth, parent.width - 8)
                    role: AppTextStyle.Caption1
                    text: destination.label
                    color: destination.current ? Theme.colors.onSurface
                                               : Theme.colors.onSurfaceVariant
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                }
                MouseArea {
                    id: touch
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.selected(destination.index) // qmllint disable compiler
                }
            }
        }
    }
}
