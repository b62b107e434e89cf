import QtQuick
import Tarnwick.Views.CoreSettings
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// The pages the profile library opens from its own place (its view models ask for them by id): a
// profile's edit sheet, its extension and preview, a custom profile's page and the sort sheet, a
// group's editor and its node picker, the MATCH target sheet and the global rules' switches, each
// given what its request was opened with, and a custom profile's DNS, NTP, TUN and sniffer pages.
PageTable {
    PageEntry {
        page: PageId.ProfileEdit
        ProfileEditView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfileExtend
        ProfileExtendView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfilePreview
        ProfilePreviewView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.CustomProfile
        CustomProfilePage {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfilesSort
        ProfilesSortSheet {
            profiles: request ? request.subject : null
        }
    }
    PageEntry {
        page: PageId.GroupEditor
        EditProxyGroupView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
            groupId: request ? request.key : ""
        }
    }
    PageEntry {
        page: PageId.GroupNodePicker
        MemberPickerPage {
            property ViewRequest request: null
            editor: request ? request.model as GroupEditorViewModel : null
        }
    }
    PageEntry {
        page: PageId.ProfileTargets
        ProfileTargetSheet {
            property ViewRequest request: null
            viewModel: request ? request.model as ProfileStandardViewModel : null
        }
    }
    PageEntry {
        page: PageId.ProfileGlobalRules
        ProfileGlobalRulesPage {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    // A custom profile's rules, the editor of one rule and the rules' quick actions, opened by
    // the rules' view models.
    PageEntry {
        page: PageId.CustomRules
        CustomRulesPage {
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.CustomRuleEditor
        CustomRuleEditorPage {
            profileId: request ? request.profileId : ""
            ruleId: request ? request.key : ""
        }
    }
    PageEntry {
        page: PageId.RuleChoice
        RuleChoiceSheet {
            editor: request ? request.model as RuleEditorViewModel : null
        }
    }
    PageEntry {
        page: PageId.RuleForm
        RuleFormSheet {}
    }
    PageEntry {
        page: PageId.RulePresets
        RulePresetsSheet {
            profileId: request ? request.profileId : ""
            global: request ? request.mode === 1 : false
        }
    }
    PageEntry {
        page: PageId.ProfileDns
        ProfileDnsView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfileNtp
        ProfileNtpView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfileTun
        ProfileTunView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProfileSniffer
        ProfileSnifferView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    // A custom profile's More page, and the page of one protocol of its sniffer.
    PageEntry {
        page: PageId.ProfileMore
        CustomMorePage {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.SniffProtocol
        SniffProtocolView {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
            protocol: request ? request.key : ""
        }
    }
    // A custom profile's dialer proxies and the dialer choice of one proxy.
    PageEntry {
        page: PageId.CustomProxyDialers
        CustomProxyDialersPage {
            property ViewRequest request: null
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.DialerChoice
        DialerChoiceSheet {
            viewModel: request ? request.model as ProxyDialersViewModel : null
        }
    }
    // The icon picker of a proxy group, opened by the group editor with its icon and name.
    PageEntry {
        page: PageId.IconPicker
        IconPickerPage {
            value: request ? request.key : ""
            groupName: request ? request.title : ""
        }
    }
    // A custom profile's external resources and the options sheet of one of its proxy providers,
    // opened by their view models.
    PageEntry {
        page: PageId.CustomProviders
        CustomProvidersPage {
            profileId: request ? request.profileId : ""
        }
    }
    PageEntry {
        page: PageId.ProxyProviderOptions
        ProxyProviderOptionsView {
            profileId: request ? request.profileId : ""
            providerName: request ? request.key : ""
        }
    }
}
