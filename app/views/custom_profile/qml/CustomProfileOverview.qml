import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The top of the custom profile page: the problem banner, the four overview rows and the header
// of the proxy groups with its empty state.
Column {
    id: root

    required property CustomProfileViewModel viewModel
    required property ProxyGroupsSectionModel groups

    topPadding: FloatingBarScope.inset
    leftPadding: 16
    rightPadding: 16

    ErrorBanner {
        objectName: "customProfileBanner"
        width: root.width - 32
        message: root.viewModel.banner
    }
    ListSection {
        width: root.width - 32
        Repeater {
            model: root.viewModel.overview
            ListRow {
                id: overviewRow
                required property var model
                objectName: "customOverview_" + model.key
                action: ListAction.Next
                title: model.title
                Accessible.name: model.title + " " + model.status
                trailing: Component {
                    AppText {
                        objectName: "customOverviewStatus_" + overviewRow.model.key
                        role: AppTextStyle.Body
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                        text: overviewRow.model.status
                        color: overviewRow.model.tone === "error" ? Theme.colors.error
                             : overviewRow.model.tone === "active" ? Theme.colors.tertiary
                             : Theme.colors.onSurfaceVariant
                    }
                }
                onTapped: root.viewModel.openRow(model.key)
            }
        }
    }
    ListHeader {
        width: root.width - 32
        title: Texts.proxyGroup
    }
    NullStatus {
        objectName: "customGroupsEmpty"
        visible: root.groups.state === ProxyGroupsSectionModel.Empty
        width: root.width - 32
        height: visible ? 200 : 0
        illustration: NullStatusIllustration.Data
        message: Texts.proxyGroupEmpty
    }
}
