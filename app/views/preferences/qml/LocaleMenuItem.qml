import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// One entry of the language menu: the language in its own name, marked when stored.
CommonPopupMenuItem {
    id: entry

    required property int index
    required property LocalePickerModel picker

    label: entry.index < entry.picker.labels.length ? entry.picker.labels[entry.index] : ""
    checked: entry.picker.markedIndex === entry.index
    onPressed: entry.picker.choose(entry.index)
}
