/*
 * Formats plain counts and flags into the rows and the banner of a custom profile's overview.
 * overviewRows words each status through countText or statusText and takes the page from
 * overviewPageOf; offeredRows then removes the rows that have none. The banner is worked out apart
 * from the rows, from issueTotal. No state is kept here, so the result depends on the facts and
 * the language passed in.
 */
#include "views/custom_profile/custom_profile_overview.h"

#include "base/display_format.h"
#include "l10n/app_localizations.h"

namespace tw::views {

StatusText countText(std::optional<int64_t> count, int64_t issues) {
  // A missing count becomes an empty text, while a known zero reads "0".
  const std::string shown = count ? std::to_string(*count) : std::string();
  if (issues != 0) return {std::to_string(issues) + " / " + shown, StatusTone::error};
  return {shown, StatusTone::plain};
}

StatusText statusText(std::string text, bool active, bool error) {
  return {std::move(text), error    ? StatusTone::error
                           : active ? StatusTone::active
                                    : StatusTone::plain};
}

int64_t issueTotal(const OverviewFacts& f) {
  // Missing providers are not part of the sum: with two missing and no other issue the banner
  // stays empty, though the providers row is in the error colour. Group issues have no row and
  // show up through this sum.
  return f.groupIssues + f.ruleIssues + f.dialerIssues + f.dnsIssues + f.ntpIssues;
}

std::string bannerText(const OverviewFacts& facts, const AppLocalizations& l10n) {
  const int64_t total = issueTotal(facts);
  if (total < 1) return {};
  return l10n.customIssuesSummary(total).toStdString();
}

std::vector<OverviewRow> overviewRows(const OverviewFacts& f, const AppLocalizations& l10n) {
  auto row = [](std::string key, const QString& title, StatusText status) {
    // The page is found first, since key is moved away in the next statement.
    const std::optional<PageId> page = overviewPageOf(key);
    return OverviewRow{std::move(key), title.toStdString(), std::move(status.text), status.tone,
                       page,           page.has_value()};
  };
  const QString enabledDns = f.dns ? l10n.enabled() : l10n.disabled();
  // Counts sections, not settings: three dialer links, NTP on, sniffer off and five TUN settings
  // give 1 + 1 + 0 + 1 = 3.
  const int64_t inEffect =
      int64_t{f.dialers > 0} + int64_t{f.ntp} + int64_t{f.sniffer} + int64_t{f.tunSettings > 0};
  const QString more = inEffect < 1 ? l10n.defaultText() : l10n.sectionsInEffect(inEffect);
  return {
      row("rules", l10n.rule(), countText(f.rules, f.ruleIssues)),
      row("providers", l10n.providers(), countText(f.providers, f.missingProviders)),
      row("dns", QStringLiteral("DNS"),
          statusText(enabledDns.toStdString(), f.dns, f.dnsIssues > 0)),
      row("more", l10n.more(),
          statusText(more.toStdString(), inEffect > 0, f.dialerIssues + f.ntpIssues > 0)),
  };
}

std::optional<PageId> overviewPageOf(std::string_view key) {
  // A row names its page here once the page is built, and is offered from then on.
  if (key == "rules") return PageId::CustomRules;
  if (key == "providers") return PageId::CustomProviders;
  if (key == "dns") return PageId::ProfileDns;
  if (key == "more") return PageId::ProfileMore;
  return std::nullopt;
}

// The list is taken by value and filtered in place, so the caller's own copy stays whole and the
// order is kept.
std::vector<OverviewRow> offeredRows(std::vector<OverviewRow> rows) {
  std::erase_if(rows, [](const OverviewRow& row) { return !row.openable; });
  return rows;
}

}  // namespace tw::views
