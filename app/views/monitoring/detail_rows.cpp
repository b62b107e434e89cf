/*
 * Turns one connection into the rows of its detail sheet. The section title is a local that the
 * row helper reads by reference, so each row falls under the title set last and the order of the
 * calls is the order on the sheet.
 */
#include "views/monitoring/detail_rows.h"

#include "base/display_format.h"
#include "common/tracker_columns.h"
#include "l10n/app_localizations.h"

namespace tw::monitoring {

std::vector<DetailRowRecord> trackerDetailRows(const TrackerInfo& r) {
  const auto l = currentAppLocalizations();
  // Takes a member pointer so the missing-localizations case is handled once: every label is then
  // an empty string.
  auto text = [&](QString (AppLocalizations::*get)() const) {
    return l ? ((*l).*get)().toStdString() : std::string();
  };
  const auto& m = r.metadata;
  std::vector<DetailRowRecord> rows;
  std::string section;
  auto add = [&](const std::string& label, const std::string& value) {
    // Dropped before the row is built, so callers pass values unchecked.
    if (value.empty()) return;
    rows.push_back({section + "/" + label, section, label, value, value, {}, false});
  };
  section = text(&AppLocalizations::basicInfo);
  add(text(&AppLocalizations::creationTime), showFull(r.start.value()));
  add(text(&AppLocalizations::networkType), m.network);
  add(text(&AppLocalizations::process), r.progressText());
  add(text(&AppLocalizations::rule), ruleText(r));
  add(text(&AppLocalizations::upload), amountText(r.upload));
  add(text(&AppLocalizations::download), amountText(r.download));
  section = text(&AppLocalizations::address);
  add(text(&AppLocalizations::host), m.host);
  add(text(&AppLocalizations::source), endpointText(m.sourceIP, m.sourcePort));
  add(text(&AppLocalizations::destination), endpointText(m.destinationIP, m.destinationPort));
  std::string geo;
  // Joins with single spaces and none in front: "a", "b" gives "a b".
  for (const auto& g : m.destinationGeoIP) geo += (geo.empty() ? "" : " ") + g;
  add(text(&AppLocalizations::destinationGeoIP), geo);
  add(text(&AppLocalizations::destinationIPASN), m.destinationIPASN);
  add(text(&AppLocalizations::remoteDestination), m.remoteDestination);
  section = text(&AppLocalizations::proxies);
  add(text(&AppLocalizations::specialProxy), m.specialProxy);
  add(text(&AppLocalizations::specialRules), m.specialRules);
  add(text(&AppLocalizations::dnsMode),
      m.dnsMode ? std::string(Enum<DnsMode>::name(*m.dnsMode)) : "");
  const std::string chainLabel = text(&AppLocalizations::proxyChains);
  // Pushed directly, since the helper would drop a row whose value is empty. The chain is shown
  // reversed: stored a, b, c becomes chips c, b, a.
  rows.push_back({section + "/" + chainLabel, section, chainLabel, "", "",
                  std::vector<std::string>(r.chains.rbegin(), r.chains.rend()), false});
  return rows;
}

}  // namespace tw::monitoring
