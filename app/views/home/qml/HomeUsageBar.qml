import QtQuick
import Tarnwick.Ui

// The used share of the traffic: a 6-high aurora bar on a faint primary track, warning-coloured
// once the traffic is used up.
AuroraBar {
    property real share: 0
    property bool exhausted: false

    objectName: "usageBar"
    implicitHeight: 6
    value: Math.max(0, Math.min(1, share))
    trackColor: Theme.colors.withOpacity(Theme.colors.primary, 0.15)
    warn: exhausted
    warnColor: Theme.colors.warning
    mirrored: LayoutMirroring.enabled
    // Read as a progress bar: AT-SPI takes the range from these two names.
    readonly property real minimumValue: 0
    readonly property real maximumValue: 1
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Texts.homeUsed
}
