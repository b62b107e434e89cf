import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// The configuration the core would run for a profile, read-only, titled with its name.
CommonScaffold {
    id: view
    objectName: "profilePreviewView"

    property string profileId
    readonly property alias model: vm

    title: vm.title
    isLoading: !vm.loaded

    ProfilePreviewViewModel {
        id: vm
        profileId: view.profileId
    }

    // Long lines wrap inside the page, so nothing is cut at its edge and a mouse needs no
    // sideways drag (which would select the text instead).
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: text.y + text.implicitHeight + 16 + BottomInsetScope.inset
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        TextEdit {
            id: text
            objectName: "profilePreviewText"
            x: 16
            y: FloatingBarScope.inset + 8
            width: flick.width - 32
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            readOnly: true
            textFormat: TextEdit.PlainText
            selectByMouse: true
            font.family: "monospace"
            font.pixelSize: 13
            color: Theme.colors.onSurface
            selectionColor: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b, 0.3)
            text: vm.text
        }
    }
}
