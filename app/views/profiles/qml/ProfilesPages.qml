import QtQuick
import Tarnwick.Views.CoreSettings
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// The pages the profile library opens from its own place (its view models ask for them by id): a
// profile's edit sheet, its extension and preview, a custom profile's page with its DNS, NTP,
// TUN and sniffer pages, and the sort sheet.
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
    PageEntry {
        page: PageId.ProfileDns
        ProfileDnsView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfileNtp
        ProfileNtpView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfileTun
        ProfileTunView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ProfileSniffer
        ProfileSnifferView {
            property ViewRequest request: null
        }
    }
}
