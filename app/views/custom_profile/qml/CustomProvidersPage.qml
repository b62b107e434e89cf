import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The providers one custom profile refers to: its groups' proxy providers, then the rule sets its
// rules and overrides name, each with its last update; a broken reference is drawn in the error
// colours with the reason behind its info button. A proxy provider opens its options.
CommonScaffold {
    id: page
    objectName: "customProvidersPage"

    property string profileId
    property ViewRequest request: null
    readonly property alias model: vm
    readonly property alias list: list

    title: Texts.providers

    CustomProvidersViewModel {
        id: vm
        profileId: page.profileId
    }

    NullStatus {
        objectName: "customProvidersEmpty"
        anchors.fill: parent
        visible: vm.empty
        illustration: NullStatusIllustration.Proxies
        title: Texts.nullTip(Texts.providers)
    }

    ListView {
        id: list
        objectName: "customProvidersList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 24 + BottomInsetScope.inset
        visible: !vm.empty
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: vm.rows
        section.property: "section"
        section.delegate: ListHeader {
            required property string section
            width: list.width // qmllint disable compiler
            title: section
        }
        delegate: Item {
            id: entry
            required property string key
            required property string kind
            required property string name
            required property bool invalid
            required property bool editable
            required property double timeMs
            required property int position
            objectName: "customProvider_" + key
            width: list.width // qmllint disable compiler
            implicitHeight: row.implicitHeight

            LastUpdateTimeText {
                id: age
                visible: false
                time: entry.timeMs > 0 ? new Date(entry.timeMs) : null
            }
            ListRow {
                id: row
                anchors.fill: parent
                ItemPositionProvider.position: entry.position
                title: entry.name
                // A name stays on one line, cut at its end.
                titleLines: 1
                subtitle: entry.timeMs > 0 ? age.text : ""
                error: entry.invalid
                interactive: entry.editable
                Accessible.name: entry.name
                Accessible.description: subtitle
                trailing: Component {
                    FormIconButton {
                        objectName: (entry.invalid ? "customProviderInfo_" : "customProviderEdit_") + entry.key // qmllint disable compiler
                        visible: entry.invalid || entry.editable // qmllint disable compiler
                        glyph: entry.invalid ? "formInfo" : "formPencil" // qmllint disable compiler
                        iconSize: 20
                        color: entry.invalid ? Theme.colors.error : Theme.colors.onSurfaceVariant // qmllint disable compiler
                        tooltip: entry.invalid ? Texts.tip : Texts.edit // qmllint disable compiler
                        onPressed: entry.invalid ? vm.showInfo(entry.key) : vm.edit(entry.key) // qmllint disable compiler
                    }
                }
                onTapped: vm.edit(entry.key) // qmllint disable compiler
            }
        }
    }
}
