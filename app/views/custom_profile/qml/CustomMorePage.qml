import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// A custom profile's "More" page: the dialer proxies, NTP, sniffer and TUN rows with their
// status; a tap opens the section's page. Only rows whose page is built are listed.
CommonScaffold {
    id: page
    objectName: "customMorePage"

    property string profileId
    readonly property alias model: vm

    title: Texts.more

    CustomMoreSections {
        id: vm
        profileId: page.profileId
    }

    PageBody {
        ListSection {
            objectName: "customMoreSection"
            width: parent.width
            visible: moreRows.count > 0
            Repeater {
                id: moreRows
                model: vm.rows
                ListRow {
                    id: row
                    required property string key
                    required title
                    required property string status
                    required property string tone

                    objectName: "customMore_" + key
                    action: ListAction.Next
                    Accessible.name: title + " " + status
                    trailing: Component {
                        AppText {
                            objectName: "customMoreStatus_" + row.key // qmllint disable compiler
                            role: AppTextStyle.Body
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textFormat: Text.PlainText
                            text: row.status // qmllint disable compiler
                            color: row.tone === "error" ? Theme.colors.error // qmllint disable compiler
                                 : Theme.colors.onSurfaceVariant
                        }
                    }
                    onTapped: vm.openRow(row.key) // qmllint disable compiler
                }
            }
        }
    }
}
