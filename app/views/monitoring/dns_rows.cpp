/*
 * Defines the DNS table's columns, their sort keys and the conversion of a query into row texts.
 * The column id ties these together: the same strings select the sort key and the cell text, so a
 * new column needs a branch in both places. Cells are filled in column order, and the secondary
 * flags follow the same positions.
 */
#include "views/monitoring/dns_rows.h"

#include <algorithm>
#include <functional>

#include "base/display_format.h"
#include "l10n/app_localizations.h"

namespace tw::monitoring {

namespace {
// The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
RecordColumnSpec column(std::string id, std::string key, std::optional<double> width, double flex,
                        bool alignEnd, bool descending, std::vector<std::string> widest = {}) {
  RecordColumnSpec c{std::move(id), std::move(key), width, flex, alignEnd, descending};
  c.widest = std::move(widest);
  return c;
}
// Every initiator's label, as the cells show them.
std::vector<std::string> initiatorLabels() {
  std::vector<std::string> out;
  const auto& labels = dnsLabels();
  // Without a label function the list stays empty and adds no width demand.
  if (labels.initiator)
    for (const auto i : {DnsQueryInitiator::app, DnsQueryInitiator::rule, DnsQueryInitiator::direct,
                         DnsQueryInitiator::proxy, DnsQueryInitiator::other})
      out.push_back(labels.initiator(i));
  return out;
}
}  // namespace

// Returns one static object that is refilled on each call, so the reference stays valid but its
// contents follow the language at the latest call. Only the cache word is localized; the rest
// stays English.
const DnsQueryLabels& dnsLabels() {
  static DnsQueryLabels labels;
  labels = DnsQueryLabels::english();
  if (const auto l = currentAppLocalizations()) labels.cache = l->cache().toStdString();
  return labels;
}

std::vector<RecordColumnSpec> dnsQueryColumns(bool wide, double timeWidth,
                                              const HeaderWidth& headerWidth) {
  std::vector<RecordColumnSpec> out = {
      column("time", "time", timeWidth, 0, false, true),
      column("domain", "domain", std::nullopt, 1.3, false, false),
      column("type", "ipType", 72, 0, false, false, {"AAAA", "HTTPS"}),
      column("initiator", "initiatorShort", 72, 0, false, false, initiatorLabels()),
      column("result", "result", std::nullopt, 1, false, false)};
  // Inserted before the delay, which stays the last column in both layouts.
  if (wide) out.push_back(column("upstream", "source", std::nullopt, 0.8, false, false));
  // A delay of up to four digits (a query that waited out a 5 s timeout among them).
  out.push_back(column("elapsed", "elapsed", 76, 0, true, true, {"9999 ms"}));
  // Runs after the last column is added, so that one is fitted too.
  fitHeaders(out, headerWidth);
  return out;
}

// Domain, result and upstream compare without regard to case. The delay is compared as a number,
// so 9 comes before 10, which the text "9 ms" would not give. Initiators use the English labels,
// keeping the order independent of the language. An unknown id gives every query the same key.
RecordSortKey dnsSortKey(const std::string& id, const DnsQuery& q) {
  if (id == "time") return q.time.micros;
  if (id == "domain") return lower(q.domain);
  if (id == "type") return q.type;
  if (id == "initiator") {
    const auto& labels = DnsQueryLabels::english();
    return q.initiator && labels.initiator ? labels.initiator(*q.initiator) : std::string();
  }
  if (id == "result") return lower(q.summary());
  if (id == "upstream") return lower(q.upstream);
  if (id == "elapsed") return q.delay;
  return int64_t{0};
}

std::vector<RecordSortColumn<DnsQuery>> dnsSortColumns(const std::vector<RecordColumnSpec>& cs) {
  std::vector<RecordSortColumn<DnsQuery>> out;
  // The id is captured by copy, so the sorters can outlive the column specs.
  for (const auto& c : cs)
    out.push_back(
        {c.id, [id = c.id](const DnsQuery& q) { return dnsSortKey(id, q); }, c.defaultDescending});
  return out;
}

std::size_t dnsTextsContext(const std::vector<RecordColumnSpec>& columns) {
  std::size_t h = std::hash<const void*>{}(currentAppLocalizations().get());
  // Each step mixes in the shifted previous hash, so the order of the columns counts as well as
  // their ids. Widths are not part of it.
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  for (const auto& c : columns) mix(std::hash<std::string>{}(c.id));
  mix(columns.size());
  return h;
}

DnsRow dnsRowOf(const DnsQuery& q, std::uint64_t sequence,
                const std::vector<RecordColumnSpec>& columns, bool striped) {
  const auto& labels = dnsLabels();
  DnsRow row;
  row.rowId = std::to_string(sequence);
  row.domain = q.domain;
  row.type = q.type;
  row.resultTags = q.resultTags(labels);
  if (q.hasFailureRcode()) row.failureRcode = q.rcode;
  row.summary = q.summary();
  row.failed = q.isFailed();
  row.cached = q.cached;
  if (q.initiator && labels.initiator) row.initiator = labels.initiator(*q.initiator);
  row.upstream = q.upstream;
  row.delayText = std::to_string(q.delay) + " ms";
  row.fullTime = showFull(q.time.value());
  // Drops the first character of the time text; substr would throw on an empty string, so that
  // text must have at least one.
  row.clockTime = showTime(q.time.value()).substr(1);
  // Every column takes one cell and one flag, even if its id matches nothing and the text stays
  // empty; otherwise later flags would shift. The narrow set gives "100001" (time and delay
  // secondary), the wide one "1000011".
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto& c = columns[i];
    std::string text;
    bool secondary = false;
    if (c.id == "time") text = row.clockTime, secondary = true;
    if (c.id == "domain") text = q.domain;
    if (c.id == "type") text = q.type;
    if (c.id == "initiator") text = row.initiator;
    if (c.id == "result") text = row.summary;
    if (c.id == "upstream") text = q.upstream, secondary = true;
    if (c.id == "elapsed") text = row.delayText, secondary = true;
    row.setCell(static_cast<int>(i), std::move(text));
    row.secondaryCells.push_back(secondary ? '1' : '0');
  }
  row.striped = striped;
  return row;
}

}  // namespace tw::monitoring
