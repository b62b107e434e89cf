import QtQuick
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// The pages the profile library opens from its own place (its view models ask for them by id): a
// profile's edit sheet, its extension and preview, a custom profile's page and the sort sheet.
PageTable {
    PageEntry {
        page: PageId.ProfileEdit
        ProfileEditView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfileExtend
        ProfileExtendView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfilePreview
        ProfilePreviewView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.CustomProfile
        CustomProfilePage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfilesSort
        ProfilesSortSheet {
            property ViewRequest request: null
        }
    }
    // A custom profile's rules, the editor of one rule and the rules' quick actions, opened by
    // the rules' view models.
    PageEntry {
        page: PageId.CustomRules
        CustomRulesPage {}
    }
    PageEntry {
        page: PageId.CustomRuleEditor
        CustomRuleEditorPage {}
    }
    PageEntry {
        page: PageId.RulePresets
        RulePresetsSheet {}
    }
}
