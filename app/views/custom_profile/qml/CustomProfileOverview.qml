pragma ComponentBehavior: Bound

import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The top of the custom profile page: the problem banner, the overview rows and the header of
// the proxy groups with its empty state.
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
    // Only rows whose page is built are listed; with none the section takes no room.
    ListSection {
        objectName: "customOverviewSection"
        width: root.width - 32
        visible: overviewRows.count > 0
        Repeater {
            id: overviewRows
            model: root.viewModel.overview
            CustomOverviewRow {
                viewModel: root.viewModel
            }
        }
    }
    ListHeader {
        width: root.width - 32
        title: Texts.proxyGroup
    }
    // The empty state in the list's flow: as tall as its picture and caption in any language.
    Column {
        objectName: "customGroupsEmpty"
        visible: root.groups.state === ProxyGroupsSectionModel.Empty
        width: root.width - 32
        topPadding: 24
        bottomPadding: 24
        spacing: 16
        Accessible.role: Accessible.StaticText
        Accessible.name: Texts.proxyGroupEmpty
        EmptyIllustration {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 120
            illustration: NullStatusIllustration.Data
        }
        AppText {
            objectName: "customGroupsEmptyText"
            width: Math.min(320, parent.width)
            anchors.horizontalCenter: parent.horizontalCenter
            role: AppTextStyle.Subheadline
            color: Theme.colors.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Texts.proxyGroupEmpty
            Accessible.ignored: true
        }
    }
}
