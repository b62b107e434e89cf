import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One overview row of the custom profile page: the section's name and its status at the end; a
// tap opens the section where its page is built, else the row only tells.
Item {
    id: root

    required property string key
    required property string title
    required property string status
    required property string tone
    required property bool openable
    required property CustomProfileViewModel viewModel

    objectName: "customOverview_" + key
    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    ListRow {
        id: row
        anchors.fill: parent
        action: root.openable ? ListAction.Next : ListAction.Plain
        enabled: root.openable
        title: root.title
        Accessible.name: root.title + " " + root.status
        trailing: Component {
            AppText {
                objectName: "customOverviewStatus_" + root.key // qmllint disable compiler
                role: AppTextStyle.Body
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                text: root.status // qmllint disable compiler
                color: root.tone === "error" ? Theme.colors.error // qmllint disable compiler
                     : root.tone === "active" ? Theme.colors.tertiary
                     : Theme.colors.onSurfaceVariant
            }
        }
        onTapped: if (root.openable) root.viewModel.openRow(root.key)
    }
}
