import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Home

// The account's own sections: the failed load with Retry, the loading ring, or the account row,
// the plan card, its data rows and the devices with their unbinding and cooldown footer.
Column {
    id: root

    required property AccountPageModel model
    signal unbindAsked(string id)

    spacing: 20

    ListSection {
        width: root.width
        visible: root.model.state === AccountPageModel.Failed
        title: Texts.account
        ListRow {
            objectName: "accountFailure"
            action: ListAction.Next
            title: root.model.failureText
            leading: Component { GlyphIcon { name: "warningTriangle" } }
            trailing: Component { AppText { text: Texts.retry; color: Theme.colors.primary } }
            onTapped: root.model.load()
        }
    }
    CommonCircleLoading {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.model.state === AccountPageModel.Loading
        size: 32
    }
    ListSection {
        width: root.width
        visible: root.model.state === AccountPageModel.Loaded
        title: Texts.account
        ListRow {
            objectName: "accountRow"
            interactive: false
            title: root.model.accountTitle
            subtitle: root.model.accountSubtitle
            leading: Component { GlyphIcon { name: "homePersonCircle"; size: 40 } }
        }
    }
    // The plan, the data left, the expiry and Renew, as on the home page.
    HomeAccountCard {
        objectName: "accountPlanCard"
        width: root.width
        visible: root.model.state === AccountPageModel.Loaded
    }
    ListSection {
        width: root.width
        visible: root.model.state === AccountPageModel.Loaded && (root.model.trafficText !== ""
                                                     || root.model.benefitsText !== ""
                                                     || root.model.canBuyTraffic)
        ListRow {
            objectName: "accountTrafficRow"
            visible: root.model.trafficText !== ""
            interactive: false
            title: Texts.mineAccountTraffic
            Accessible.name: Texts.mineAccountTraffic + " " + root.model.trafficText
            trailing: Component { AppText { text: root.model.trafficText } } // qmllint disable compiler
        }
        ListRow {
            objectName: "accountBenefitsRow"
            visible: root.model.benefitsText !== ""
            interactive: false
            title: Texts.mineBenefits
            subtitle: root.model.benefitsText
        }
        ListRow {
            objectName: "buyTrafficRow"
            visible: root.model.canBuyTraffic
            action: ListAction.Next
            title: Texts.mineBuyTraffic
            leading: Component { GlyphIcon { name: "homeCloudDown" } }
            onTapped: root.model.buyTraffic()
        }
    }
    ListSection {
        width: root.width
        visible: root.model.state === AccountPageModel.Loaded
        title: root.model.devicesTitle
        footer: root.model.cooldownFooter
        Repeater {
            model: root.model.devices
            ListRow {
                required property string id
                required property string name
                required property string detail
                required property bool current
                objectName: "device_" + id
                enabled: !root.model.busy // qmllint disable compiler
                title: name
                subtitle: detail
                leading: Component { GlyphIcon { name: current ? "check" : "servers" } } // qmllint disable compiler
                trailing: Component { AppText { text: Texts.gatewayUnbind; color: Theme.colors.error } }
                onTapped: root.unbindAsked(id) // qmllint disable compiler
            }
        }
        ListRow {
            objectName: "approveTvRow"
            visible: !root.model.isTv
            enabled: !root.model.busy
            title: Texts.gatewayApproveTv
            subtitle: Texts.gatewayApproveTvDesc
            leading: Component { GlyphIcon { name: "servers" } }
            onTapped: root.model.approveTv()
        }
    }
}
