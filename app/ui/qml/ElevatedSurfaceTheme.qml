import QtQuick
import Tarnwick.Ui

// Re-themes its content for a floating plane: every surface one step up the ladder.
Item {
    Theme.elevate: true
}
