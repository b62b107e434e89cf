import QtQuick
import Tarnwick.Ui

// A service's 40 x 40 icon (its picture, else the first letter of its name) on the raised
// surface, with an optional status dot cut into the lower end corner.
Item {
    id: root

    property string iconSource
    property string letter
    property bool enabled: true
    // 0 none, 1 secondary text, 2 success, 3 warning, 4 error.
    property int dotColor: 0

    readonly property color iconColor: Theme.colors.withOpacity(Theme.colors.onSurfaceVariant,
                                                                enabled ? 1 : 0.38)

    function roleColor(role: int): color {
        switch (role) {
        case 1: return Theme.colors.onSurfaceVariant
        case 2: return Theme.colors.success
        case 3: return Theme.colors.warning
        case 4: return Theme.colors.error
        }
        return "transparent"
    }

    implicitWidth: 40
    implicitHeight: 40

    ServiceBadgeBackground {
        anchors.fill: parent
        fill: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        behind: Theme.colors.surfaceColor(root.SurfaceScope.level)
        dotColor: root.roleColor(root.dotColor)
        hasDot: root.dotColor > 0
        mirrored: root.LayoutMirroring.enabled
    }
    Image {
        anchors.centerIn: parent
        visible: root.iconSource.length > 0
        width: 22.4
        height: 22.4
        sourceSize.width: 45
        sourceSize.height: 45
        source: root.iconSource
    }
    AppText {
        anchors.centerIn: parent
        visible: root.iconSource.length === 0
        role: AppTextStyle.Headline
        emphasized: true
        color: root.iconColor
        text: root.letter
        Accessible.ignored: true
    }
}
