import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Editor
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The override scripts on the list page: every step is the view model's.
ListPage {
    id: scriptsPage
    objectName: "scriptsPage"

    property ViewRequest request: null
    readonly property alias model: vm

    list: vm.list
    isLoading: vm.loading
    illustration: NullStatusIllustration.Scripts
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: ScriptRowItem {
        scriptsModel: vm // qmllint disable compiler
    }

    ScriptsViewModel {
        id: vm
    }
    // Opens the configuration editor that the script's editing asks for.
    EditorHost {}
}
