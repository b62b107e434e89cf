// The pages a view opens, by id: the one list of them. A page has an id here once its view is
// built; a page not built yet has none, so nothing can offer it. Each id's component is named
// once, in the page table of whichever host shows it (the shell's NavShellPages.qml; the
// profile library's and the editor's own hosts), and a view model opens it by id through the
// view requests (ViewRequests).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <string_view>

#include "models/app/navigation_state.h"

namespace tw::views {

namespace PageIdQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(PageId)
enum Value {
  Home,
  Lines,
  Services,
  Me,
  Profiles,
  About,
  Advanced,
  Support,
  Invite,
  Notices,
  Troubleshoot,
  ProfilePreview,
  Backup,
  HotKeys,
  Disclaimer,
  Developer,
  Shop,
  TrafficShop,
  Renewal,
  ShopPage,
  RenewSheet,
  TrafficSheet,
  Editor,
  ProfileEdit,
  ProfileExtend,
  CustomProfile,
  ProfilesSort,
  RecordDetail,
  ExitIp,
  Resources,
  LiveConnections,
  RecentRequests,
  DnsQueries,
  Logs,
  Sites,
  ServiceManage,
  ProfileTargets,
  ProfileGlobalRules,
  GroupEditor,
  GroupNodePicker,
  ShopCheckout,
  NoticeDetail,
  BackupAccount,
  NamedUrlForm,
  CustomRules,
  CustomRuleEditor,
  RulePresets,
  GlobalDns,
  ProfileDns,
  ProfileNtp,
  ProfileTun,
  ProfileSniffer,
  SupportInquiry,
  SupportThread,
  Theme,
  FontFamily,
  CustomColor,
  CustomProxies,
  CustomProxyEditor,
  GeneralSettings,
  PortForm,
  NetworkSettings,
  SettingsEditor,
  SettingsAddSheet,
  SniffProtocol,
  ProfileMore,
  AdvancedConfig,
  CustomResources,
  RuleProviders,
  UserAgents,
  OnDemand,
  Filters,
  FilterForm,
  CustomProxyDialers,
  DialerChoice,
  IconPicker,
  IconSets,
  IconSetPreview,
  CustomProxyValues,
  RuleChoice,
  RuleForm,
  AddedRules,
  CustomProviders,
  ProxyProviderOptions,
  Scripts,
};
Q_ENUM_NS(Value)
}  // namespace PageIdQml

using PageId = PageIdQml::Value;

// How a page shows: pushed, as a form sheet, as a side sheet on a wide window (a page on a
// compact one), as a side sheet on a wide window and a bottom sheet on a compact one, or run as a
// C++ flow that opens further pages itself.
enum class PageShape { page, sheet, extend, sideSheet, flow };

struct PageInfo {
  PageId id;
  std::string_view name;  // for the log and the failure: "The shop page"
  PageShape shape;
  std::optional<PageLabel> tab;  // the shell's top-level page it is
  // A side sheet's bottom sheet on a compact window rests at this one fraction of the height; 0
  // keeps the sheet's own pair of stops.
  double sheetStop = 0;
};

inline constexpr std::array kPageInfos = {
    PageInfo{PageId::Home, "The home page", PageShape::page, PageLabel::dashboard},
    PageInfo{PageId::Lines, "The lines page", PageShape::page, PageLabel::proxies},
    PageInfo{PageId::Services, "The service status page", PageShape::page, PageLabel::services},
    PageInfo{PageId::Me, "The Me page", PageShape::page, PageLabel::tools},
    PageInfo{PageId::Profiles, "The profiles page", PageShape::extend, PageLabel::profiles},
    PageInfo{PageId::About, "The About page", PageShape::page, std::nullopt},
    PageInfo{PageId::Advanced, "The advanced settings", PageShape::page, std::nullopt},
    PageInfo{PageId::Support, "The support page", PageShape::extend, std::nullopt},
    PageInfo{PageId::Invite, "The invitation page", PageShape::extend, std::nullopt},
    PageInfo{PageId::Notices, "The notices page", PageShape::extend, std::nullopt},
    PageInfo{PageId::Troubleshoot, "The troubleshooting page", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfilePreview, "The profile preview", PageShape::page, std::nullopt},
    PageInfo{PageId::Backup, "The backup page", PageShape::page, std::nullopt},
    PageInfo{PageId::HotKeys, "The hot-key page", PageShape::page, std::nullopt},
    PageInfo{PageId::Disclaimer, "The disclaimer", PageShape::page, std::nullopt},
    PageInfo{PageId::Developer, "The developer page", PageShape::page, std::nullopt},
    PageInfo{PageId::Shop, "The shop", PageShape::flow, std::nullopt},
    PageInfo{PageId::TrafficShop, "The shop's traffic packs", PageShape::flow, std::nullopt},
    PageInfo{PageId::Renewal, "The renewal page", PageShape::flow, std::nullopt},
    PageInfo{PageId::ShopPage, "The shop page", PageShape::page, std::nullopt},
    PageInfo{PageId::RenewSheet, "The renewal sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::TrafficSheet, "The traffic sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::Editor, "The configuration editor", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileEdit, "The profile's edit page", PageShape::extend, std::nullopt},
    PageInfo{PageId::ProfileExtend, "The profile's extension page", PageShape::page, std::nullopt},
    PageInfo{PageId::CustomProfile, "The custom profile page", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfilesSort, "The profiles' sort sheet", PageShape::extend, std::nullopt},
    PageInfo{PageId::RecordDetail, "The details sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::ExitIp, "The exit address sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::Resources, "The resources page", PageShape::extend, PageLabel::resources},
    PageInfo{PageId::LiveConnections, "The live connections page", PageShape::page, std::nullopt},
    PageInfo{PageId::RecentRequests, "The recent requests page", PageShape::page, std::nullopt},
    PageInfo{PageId::DnsQueries, "The DNS queries page", PageShape::page, std::nullopt},
    PageInfo{PageId::Logs, "The logs page", PageShape::page, std::nullopt},
    PageInfo{PageId::Sites, "The websites page", PageShape::page, std::nullopt},
    PageInfo{PageId::ServiceManage, "The service list page", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileTargets, "The MATCH target sheet", PageShape::sideSheet, std::nullopt},
    PageInfo{PageId::ProfileGlobalRules, "The global added-rules switches", PageShape::page,
             std::nullopt},
    PageInfo{PageId::GroupEditor, "The proxy group editor", PageShape::page, std::nullopt},
    PageInfo{PageId::GroupNodePicker, "The group's node picker", PageShape::page, std::nullopt},
    PageInfo{PageId::ShopCheckout, "The checkout page", PageShape::page, std::nullopt},
    PageInfo{PageId::NoticeDetail, "The notice page", PageShape::page, std::nullopt},
    PageInfo{PageId::BackupAccount, "The WebDAV account sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::NamedUrlForm, "The name and URL form", PageShape::sheet, std::nullopt},
    PageInfo{PageId::CustomRules, "The custom profile's rules", PageShape::page, std::nullopt},
    PageInfo{PageId::CustomRuleEditor, "The rule editor", PageShape::sheet, std::nullopt},
    PageInfo{PageId::RulePresets, "The rules' quick actions", PageShape::sheet, std::nullopt},
    PageInfo{PageId::GlobalDns, "The DNS settings", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileDns, "The profile's DNS settings", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileNtp, "The profile's NTP settings", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileTun, "The profile's TUN settings", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileSniffer, "The profile's sniffer settings", PageShape::page,
             std::nullopt},
    PageInfo{PageId::SupportInquiry, "The new inquiry sheet", PageShape::sheet, std::nullopt},
    PageInfo{PageId::SupportThread, "The inquiry's thread", PageShape::page, std::nullopt},
    PageInfo{PageId::Theme, "The theme page", PageShape::page, std::nullopt},
    PageInfo{PageId::FontFamily, "The font family page", PageShape::extend, std::nullopt},
    PageInfo{PageId::CustomColor, "The custom colour sheet", PageShape::sideSheet, std::nullopt,
             0.9},
    PageInfo{PageId::CustomProxies, "The custom proxy pool", PageShape::page, std::nullopt},
    PageInfo{PageId::CustomProxyEditor, "The custom proxy editor", PageShape::sheet, std::nullopt},
    PageInfo{PageId::GeneralSettings, "The General settings", PageShape::page, std::nullopt},
    PageInfo{PageId::PortForm, "The port form", PageShape::sheet, std::nullopt},
    PageInfo{PageId::NetworkSettings, "The network settings", PageShape::page, std::nullopt},
    PageInfo{PageId::SettingsEditor, "The settings' list editor", PageShape::page, std::nullopt},
    PageInfo{PageId::SettingsAddSheet, "The settings' add sheet", PageShape::page, std::nullopt},
    PageInfo{PageId::SniffProtocol, "The sniffed protocol's page", PageShape::page, std::nullopt},
    PageInfo{PageId::ProfileMore, "The custom profile's More page", PageShape::page, std::nullopt},
    PageInfo{PageId::AdvancedConfig, "The advanced configuration menu", PageShape::page,
             std::nullopt},
    PageInfo{PageId::CustomResources, "The custom profile resources menu", PageShape::page,
             std::nullopt},
    PageInfo{PageId::RuleProviders, "The rule providers", PageShape::page, std::nullopt},
    PageInfo{PageId::UserAgents, "The User-Agent page", PageShape::page, std::nullopt},
    PageInfo{PageId::OnDemand, "The on-demand page", PageShape::page, std::nullopt},
    PageInfo{PageId::Filters, "The filters page", PageShape::page, std::nullopt},
    PageInfo{PageId::FilterForm, "The filter form", PageShape::sheet, std::nullopt},
    PageInfo{PageId::CustomProxyDialers, "The custom profile's dialer proxies", PageShape::page,
             std::nullopt},
    PageInfo{PageId::DialerChoice, "The dialer proxy choice", PageShape::sideSheet, std::nullopt},
    PageInfo{PageId::IconPicker, "The icon picker", PageShape::page, std::nullopt},
    PageInfo{PageId::IconSets, "The icon sets page", PageShape::page, std::nullopt},
    PageInfo{PageId::IconSetPreview, "The icon set preview", PageShape::page, std::nullopt},
    PageInfo{PageId::CustomProxyValues, "A custom proxy's value list or entry map", PageShape::page,
             std::nullopt},
    PageInfo{PageId::RuleChoice, "The rule editor's pickers", PageShape::sideSheet, std::nullopt},
    PageInfo{PageId::RuleForm, "The rule form", PageShape::sheet, std::nullopt},
    PageInfo{PageId::AddedRules, "The added rules page", PageShape::page, std::nullopt},
    PageInfo{PageId::CustomProviders, "The custom profile's external resources", PageShape::page,
             std::nullopt},
    PageInfo{PageId::ProxyProviderOptions, "A proxy provider's options", PageShape::sheet,
             std::nullopt},
    PageInfo{PageId::Scripts, "The scripts page", PageShape::page, std::nullopt},
};

// One row an id, in the ids' order (a test holds that every id has its row).
static_assert(
    [] {
      for (std::size_t i = 0; i < kPageInfos.size(); ++i)
        if (static_cast<std::size_t>(kPageInfos[i].id) != i) return false;
      return true;
    }(),
    "one row an id, in the ids' order");

constexpr const PageInfo& pageInfo(PageId id) { return kPageInfos[static_cast<std::size_t>(id)]; }

// The page of a top-level label; none for a label whose page is not built.
std::optional<PageId> pageOfTab(PageLabel label);

}  // namespace tw::views
