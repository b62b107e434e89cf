import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The age of a last update ("1 hour ago", or "1h ago" in the short form), refreshed every
// minute while its page is visible and the application is in the foreground, and when the
// language changes (every text of Texts is told then).
AppText {
    id: root

    // A Date, or null for none (an empty text).
    property var time: null
    property bool shortForm: false
    readonly property alias ticker: ticker

    text: ticker.tick, Texts.unknown, (root.time ? WidgetTexts.lastUpdateDesc(root.time, root.shortForm) : "")

    TickBuilder {
        id: ticker
        period: 60000
        pageActive: root.PageActivityScope.active && root.visible
    }
}
