/*
 * Turns a custom profile's settings, dialer links and issues into the rows of its "More" page.
 * setProfileId accepts one id and hands it to bind, whose watchers each refresh their own part of
 * facts_ and then call rebuild. rebuild formats the shared facts in the current language and keeps
 * the rows that have a page. openRow later finds the tapped row by its key and requests that page
 * for the profile.
 */
#include "views/custom_profile/custom_more_sections.h"

#include "base/display_format.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/profile_lookups.h"
#include "views/shared/view_requests.h"

namespace tw::views {

std::vector<OverviewRow> moreRows(const MoreFacts& f, const AppLocalizations& l10n) {
  auto row = [](std::string key, const QString& title, const QString& status, bool error) {
    // Looked up before the return statement moves key into the row; after that the string could no
    // longer be matched.
    const std::optional<PageId> page = morePageOf(key);
    return OverviewRow{std::move(key),
                       title.toStdString(),
                       status.toStdString(),
                       error ? StatusTone::error : StatusTone::plain,
                       page,
                       page.has_value()};
  };
  const QString dialers =
      f.dialers < 1
          ? l10n.none()
          : l10n.proxiesCount(f.dialers,
                              QString::fromStdString(compact(static_cast<double>(f.dialers))));
  const QString tun = f.tunSettings < 1 ? l10n.defaultText() : l10n.settingsCount(f.tunSettings);
  // Sniffer and TUN pass false because MoreFacts carries no issue flag for them, so they keep the
  // plain tone.
  return {
      row("dialers", l10n.dialerProxy(), dialers, f.dialerIssues),
      row("ntp", QStringLiteral("NTP"), f.ntp ? l10n.enabled() : l10n.disabled(), f.ntpIssues),
      row("sniffer", l10n.sniffer(), f.sniffer ? l10n.enabled() : l10n.disabled(), false),
      row("tun", l10n.tun(), tun, false),
  };
}

// The keys must match those in moreRows: an unknown key gives no page, which makes the row not
// openable, and offeredRows then drops it.
std::optional<PageId> morePageOf(std::string_view key) {
  if (key == "dialers") return PageId::CustomProxyDialers;
  if (key == "ntp") return PageId::ProfileNtp;
  if (key == "sniffer") return PageId::ProfileSniffer;
  if (key == "tun") return PageId::ProfileTun;
  return std::nullopt;
}

CustomMoreSections::CustomMoreSections(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void CustomMoreSections::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // Empty or non-numeric text leaves ok false. A second id is refused too, so the watchers are
  // bound once.
  if (!ok || id_) return;
  id_ = id;
  emit profileIdChanged();
  bind(id);
}

void CustomMoreSections::bind(int64_t id) {
  watch(profileProvider(id), [this](const std::optional<Profile>& p) {
    const ProfileOverrides overrides = p ? p->overrides : ProfileOverrides{};
    facts_.ntp = overrides.customNtpEnabled();
    facts_.sniffer = overrides.customSnifferEnabled();
    facts_.tunSettings = static_cast<int64_t>(overrides.tunOverrideKeys.size());
    rebuild();
  });
  watch(customProfileDataProvider(id), [this](const CustomProfileDataValue& v) {
    // Counted afresh on each report, else earlier links would add up. With three links, one of
    // them from a proxy that isNamedProxy rejects, the count is 2.
    facts_.dialers = 0;
    if (v)
      for (const auto& [proxy, dialer] : v.context->data().dialers)
        if (v.context->isNamedProxy(proxy)) ++facts_.dialers;
    rebuild();
  });
  watch(customProfileIssuesProvider(id), [this](const CustomProfileIssues& issues) {
    facts_.dialerIssues = false;
    // An entry may hold an empty list, so the presence of an id alone is not a problem.
    for (const auto& [proxy, list] : issues.dialers) facts_.dialerIssues |= !list.empty();
    facts_.ntpIssues = !issues.ntp.empty();
    rebuild();
  });
  // The titles and texts follow the language.
  watch(loadedLocaleProvider, [this](const auto&) { rebuild(); });
}

void CustomMoreSections::rebuild() {
  const auto l10n = currentAppLocalizations();
  // Without a loaded language the rows stay as they were; the locale watcher in bind calls again
  // when that changes.
  if (!l10n) return;
  rows_.set(offeredRows(moreRows(facts_, *l10n)));
}

void CustomMoreSections::openRow(const QString& key) {
  const OverviewRow* row = rows_.find(key.toStdString());
  if (!row || !row->page || !id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(*row->page, args).ignore();
}

}  // namespace tw::views

#include "moc_custom_more_sections.cpp"
