import QtQuick
import Tarnwick.Views.Monitoring

// The log's cards, following the end until the user moves the list. While it follows, the rows
// are only the tail that fits on screen; the space above stands for the entries not built, so
// the scrollbar stands as over the whole log, and they become rows once the user moves the list.
ListView {
    id: cards

    required property LogsViewModel viewModel

    signal keyword(string keyword)

    spacing: 8
    clip: true
    reuseItems: true
    // No current entry: a list keeps its current item built and bound wherever it is, so the
    // first row's card would rebind on every update far above the screen.
    currentIndex: -1
    // While it follows, every update rebinds each card it has: none are kept beyond the screen.
    cacheBuffer: cards.viewModel.following ? 0 : 320
    model: cards.viewModel.rows
    header: Item {
        width: 1
    }
    // Bound from here: a component's own bindings cannot reach the list in Qt 6.4's compiler.
    Binding {
        target: cards.headerItem
        property: "height"
        value: cards.viewModel.hiddenExtent
    }
    delegate: LogCard {
        onKeyword: keyword => cards.keyword(keyword)
    }
    Binding {
        target: cards.viewModel
        property: "viewportHeight"
        value: cards.height
    }
    // Every update, not only a new count: a full log drops as many lines as it gains.
    // In the update's own turn: a frame between the two would lay out the cards where the end
    // was, then again at the new end.
    Connections {
        target: cards.viewModel
        function onListChanged() { if (cards.viewModel.following) cards.positionViewAtEnd() }
    }
    onMovementStarted: cards.viewModel.beginBrowsing()
    onMovementEnded: cards.viewModel.endBrowsing(cards.atYEnd)
}
