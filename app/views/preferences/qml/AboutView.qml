import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences
import Tarnwick.ViewKit
import Tarnwick.Views.Shared

// Who the client is: its mark, name, version and description, the release check, and the links
// to the upstream project, the licence and the core. Five quick taps on the mark switch developer
// mode on.
CommonScaffold {
    id: view
    objectName: "aboutView"

    readonly property alias model: vm

    title: Texts.about
    isLoading: vm.checking

    AboutViewModel {
        id: vm
    }

    // Asks before a link leaves the client; the link opens on a confirmation.
    DialogQuestion {
        id: linkQuestion
        title: Texts.externalLink
        confirmText: Texts.go
        onConfirmed: url => vm.openLink(url)
    }

    function openLink(url: string) {
        linkQuestion.askWith(url)
    }

    PageBody {
        topGap: 24
        spacing: 12
        Item {
            objectName: "aboutIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 104
            height: 104
            Accessible.role: Accessible.Graphic
            Accessible.name: "Tarnwick"
            AuroraRing {
                anchors.fill: parent
                lit: true
            }
            TapHandler {
                onTapped: vm.tapIcon()
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.LargeTitle
            emphasized: true
            text: "Tarnwick"
        }
        AppText {
            objectName: "aboutVersion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Subheadline
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: "v" + vm.version + " · GPL-3.0"
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 420)
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Body
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: Texts.desc
        }
        TonalButton {
            objectName: "aboutCheckUpdate"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: vm.checkOffered
            enabled: !vm.checking
            glyph: "prefsCycle"
            text: Texts.checkUpdate
            onClicked: vm.checkUpdate()
        }

        ListSection {
            width: parent.width
            title: Texts.disclaimerLicenseTitle
            Repeater {
                model: vm.links
                ListRow {
                    id: linkRow
                    required property string key
                    required property string glyph
                    required title
                    required property string shown
                    required property string url
                    objectName: "aboutLink_" + key
                    subtitle: shown
                    Accessible.name: title
                    leading: Component {
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 10
                            color: Theme.colors.surfaceColor(SurfaceLevel.Block)
                            GlyphIcon {
                                anchors.centerIn: parent
                                name: linkRow.glyph // qmllint disable compiler
                                size: 20
                            }
                        }
                    }
                    trailing: Component {
                        GlyphIcon {
                            name: "prefsOpenExternal"
                            size: 18
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                    onTapped: view.openLink(linkRow.url) // qmllint disable compiler
                }
            }
        }
    }
}
