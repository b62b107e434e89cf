import QtQuick

// A row a page draws itself among a settings list's rows: `key` is the key of the page's custom
// row, `delegate` draws it at the list's width (its ItemPositionProvider place is the row's).
QtObject {
    property string key
    property Component delegate
}
