// The custom profile page's overview: the count and status texts of its four rows, and the
// problem banner over them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/enum_meta.h"
#include "record/record.h"
#include "views/shared/page_ids.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// How a row's status is coloured: the row's own style, the active (tertiary) colour, or the
// error colour.
TW_ENUM(StatusTone, plain, active, error);

struct StatusText {
  std::string text;
  StatusTone tone = StatusTone::plain;
  bool operator==(const StatusText&) const = default;
};

// "2 / 15" in the error colour when something has issues, else the count alone; a count still
// loading reads as the empty text.
StatusText countText(std::optional<int64_t> count, int64_t issues);
// The error colour wins over the active one.
StatusText statusText(std::string text, bool active, bool error);

struct OverviewFacts {
  std::optional<int64_t> rules;  // none while loading
  int64_t groupIssues = 0;
  int64_t ruleIssues = 0;
  int64_t dialerIssues = 0;
  int64_t dnsIssues = 0;
  int64_t ntpIssues = 0;
  int64_t dialers = 0;  // dialer links of proxies some group lists
  int64_t providers = 0;
  int64_t missingProviders = 0;
  bool dns = true;
  bool ntp = false;
  bool sniffer = false;
  int64_t tunSettings = 0;
};

int64_t issueTotal(const OverviewFacts& facts);
// Empty below one issue, so the banner takes no room.
std::string bannerText(const OverviewFacts& facts, const AppLocalizations& l10n);

struct OverviewRow {
  std::string key;  // rules, providers, dns, more
  std::string title;
  std::string status;
  StatusTone tone = StatusTone::plain;
  // The page the row opens; none while that page is not built, and the row then only tells.
  std::optional<PageId> page;
  bool openable = false;  // page is set: the row's role for the view

  bool operator==(const OverviewRow&) const = default;
  static constexpr std::string_view recordName = "OverviewRow";
  template <class Self = OverviewRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("title", &Self::title), field("status", &Self::status),
        field("tone", &Self::tone), field("openable", &Self::openable));
    return table;
  }
};

// Rules, external resources, DNS, More, in this order, each with the page it opens.
std::vector<OverviewRow> overviewRows(const OverviewFacts& facts, const AppLocalizations& l10n);

// The page a row opens; none for a page not built yet.
std::optional<PageId> overviewPageOf(std::string_view key);
// The rows the page offers: those whose page is built, in their order. A row leading nowhere is
// not shown at all.
std::vector<OverviewRow> offeredRows(std::vector<OverviewRow> rows);

}  // namespace tw::views
