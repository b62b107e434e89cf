/*
 * Turns a connection or request record into display text, for the table's cells and for the card's
 * lines. Building a row fills the card texts first, then asks for one cell per configured column,
 * in column order. The clock is passed in as microseconds, so the texts depend on the arguments
 * and the current localizations. The context hash covers those inputs apart from the record and
 * the stripe.
 */
#include "views/monitoring/tracker_rows.h"

#include <algorithm>
#include <functional>

#include "base/display_format.h"
#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"

namespace tw::monitoring {

namespace {
std::string upper(std::string s) {
  // toupper is undefined for negative values, so bytes go in as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

TrackerCell trackerCellOf(const std::string& id, const TrackerInfo& r, int64_t now) {
  const auto& m = r.metadata;
  if (id == "time") return {showTime(r.start.value()).substr(1), true};
  if (id == "process") return {r.progressText(), false};
  if (id == "target")
    return {m.destinationPort.empty() ? r.title() : r.title() + ":" + m.destinationPort, false};
  if (id == "protocol") return {upper(m.network), true};
  if (id == "rule") return {r.rulePayload.empty() ? r.rule : r.rule + " " + r.rulePayload, false};
  if (id == "exit") return {exitName(r), false};
  if (id == "downloadSpeed") {
    const int64_t v = r.downloadSpeed.value_or(0);
    // A missing speed counts as 0, and a zero speed is drawn in the secondary colour.
    return {amountText(v, true), v == 0};
  }
  if (id == "uploadSpeed") {
    const int64_t v = r.uploadSpeed.value_or(0);
    return {amountText(v, true), v == 0};
  }
  if (id == "download") return {amountText(r.download), false};
  if (id == "upload") return {amountText(r.upload), false};
  if (id == "traffic") return {amountText(r.upload + r.download), false};
  if (id == "duration") return {trackerDurationText(now - r.start.micros), true};
  // An unknown column id gives an empty cell rather than an error.
  return {};
}

std::size_t trackerTextsContext(const std::vector<RecordColumnSpec>& columns, int64_t now) {
  // Whole seconds only: 1,000,000 and 1,999,999 both give 1, so the hash stays the same within a
  // second.
  std::size_t h = std::hash<int64_t>{}(now / 1'000'000);
  // Each step depends on the hash so far, so the same columns in another order normally give
  // another result.
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  for (const auto& c : columns) mix(std::hash<std::string>{}(c.id));
  mix(columns.size());
  // The localizations object's address stands in for the language; its contents are not hashed.
  mix(std::hash<const void*>{}(currentAppLocalizations().get()));
  return h;
}

TrackerRow trackerRowOf(const TrackerInfo& r, const std::vector<RecordColumnSpec>& columns,
                        int64_t now, bool striped) {
  const auto& m = r.metadata;
  TrackerRow row;
  row.id = r.id;
  row.title = r.title();
  row.port = m.destinationPort;
  if (!m.host.empty()) row.secondAddress = m.destinationIP;
  row.network = upper(m.network);
  row.ruleText = ruleText(r);
  row.exitName = exitName(r);
  // The record holds the chain in the opposite order, so it is copied back to front.
  row.chains.assign(r.chains.rbegin(), r.chains.rend());
  row.uploadSpeed = amountText(r.uploadSpeed.value_or(0), true);
  row.downloadSpeed = amountText(r.downloadSpeed.value_or(0), true);
  row.startText = showFull(r.start.value());
  // Without loaded localizations the age stays empty.
  if (const auto l10n = currentAppLocalizations())
    row.ageText =
        getLastUpdateTimeDesc(r.start.value(), *l10n, true, fromEpochMicros(now)).toStdString();
  std::vector<std::string> detail;
  if (const std::string p = r.progressText(); !p.empty()) detail.push_back(p);
  if (const std::string s = endpointText(m.sourceIP, m.sourcePort); !s.empty()) detail.push_back(s);
  // The separator goes before every part but the first, so a single part shows without one.
  for (size_t i = 0; i < detail.size(); ++i) row.detailLine += (i ? "  \u00b7  " : "") + detail[i];
  for (size_t i = 0; i < columns.size(); ++i) {
    TrackerCell cell = trackerCellOf(columns[i].id, r, now);
    row.setCell(static_cast<int>(i), std::move(cell.text));
    // One character per column, so position i here belongs to cell i.
    row.secondaryCells.push_back(cell.secondary ? '1' : '0');
  }
  row.striped = striped;
  return row;
}

}  // namespace tw::monitoring
