import QtQuick

// The toast column above every page.
Item {
    property var model: null
}
