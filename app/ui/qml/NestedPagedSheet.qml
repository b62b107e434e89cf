import QtQuick
import Tarnwick.Ui

// A sheet with pages of its own: showInSheet from its pages pushes the next page here. Back pops
// a pushed page, or runs onPop on the first; a dismiss from outside (scrim, release below the
// first stop) asks onDismiss(hasPushedPages) instead of closing.
Item {
    id: sheet

    property Component initialPage
    property var onPop: null
    property var onDismiss: null
    readonly property Navigator pages: inner

    // As tall as the page on top, moving smoothly between pages as they come and go.
    implicitHeight: sizes.height

    RouteSizes {
        id: sizes
        navigator: inner
    }

    Navigator {
        id: inner
        anchors.fill: parent
        clip: true
        sheetPages: true
        initialPage: sheet.initialPage
    }

    CommonPopScope {
        onPop: function (answer) {
            if (inner.canPop)
                inner.pop()
            else if (sheet.onPop)
                sheet.onPop()
            return false
        }
    }

    Component.onCompleted: {
        var route = BaseNavigator.routeOf(sheet)
        if (route)
            route.setDismissCallback(function () {
                if (sheet.onDismiss)
                    sheet.onDismiss(inner.canPop)
            })
    }
    Component.onDestruction: {
        var route = BaseNavigator.routeOf(sheet)
        if (route)
            route.setDismissCallback(null)
    }
}
