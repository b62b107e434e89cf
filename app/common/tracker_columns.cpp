/*
 * Chooses the columns of a record table for a given width and supplies their sort keys and cell
 * texts. trackerInfoColumns picks the columns and has fitHeaders widen them to their headers;
 * fitCells is a separate step that starts from those widths and shares out spare room, so it
 * belongs afterwards. trackerSortColumns ties each sortable column to trackerSortKey through its
 * id, so a new sortable column needs a branch there as well.
 */
#include "common/tracker_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/display_format.h"

namespace tw {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string oneDecimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

RecordColumnSpec fixedColumn(std::string id, std::string key, double width, bool alignEnd,
                             bool descending, std::vector<std::string> widest = {}) {
  RecordColumnSpec c{std::move(id), std::move(key), width, 0, alignEnd, descending};
  c.widest = std::move(widest);
  return c;
}

// The widest texts of the amount, rate and duration cells (four digits before the point, the
// widest unit).
const std::vector<std::string>& widestAmounts() {
  static const std::vector<std::string> texts = {"1023.9MB"};
  return texts;
}
const std::vector<std::string>& widestRates() {
  static const std::vector<std::string> texts = {"1023.9MB/s"};
  return texts;
}

// Leaving the width unset is what marks a column as flexible for fitHeaders and fitCells.
RecordColumnSpec flexColumn(std::string id, std::string key, double flex) {
  RecordColumnSpec c{std::move(id), std::move(key), std::nullopt, flex, false, false};
  return c;
}

}  // namespace

void fitHeaders(std::vector<RecordColumnSpec>& columns, const HeaderWidth& headerWidth) {
  if (!headerWidth) return;
  // Flexible columns have no width to raise and the action column has an empty label, so both are
  // passed over.
  for (auto& c : columns)
    if (c.width && !c.labelKey.empty()) c.width = std::max(*c.width, headerWidth(c.labelKey));
}

void fitCells(std::vector<RecordColumnSpec>& columns, const CellWidth& cellWidth,
              const HeaderWidth& headerWidth, double available) {
  if (!cellWidth) return;
  double used = 0, wanted = 0;
  std::vector<double> growth(columns.size(), 0);
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto& c = columns[i];
    if (!c.width) {
      // A flexible column still needs room for its header, so that much is held back from the
      // spare width.
      if (headerWidth && !c.labelKey.empty()) used += headerWidth(c.labelKey);
      continue;
    }
    used += *c.width;
    double need = *c.width;
    for (const auto& text : c.widest) need = std::max(need, cellWidth(text));
    growth[i] = need - *c.width;
    wanted += growth[i];
  }
  if (wanted <= 0) return;
  // With 10 units to spare and two columns wanting 12 and 8 more, share is 10 / 20 = 0.5 and they
  // grow by 6 and 4. The clamp stops the share from going negative when the columns already
  // overflow, and stops growth at what the widest text needs.
  const double share = std::clamp((available - used) / wanted, 0.0, 1.0);
  for (size_t i = 0; i < columns.size(); ++i)
    if (growth[i] > 0) columns[i].width = std::floor(*columns[i].width + growth[i] * share);
}

std::vector<RecordColumnSpec> trackerInfoColumns(bool live, double width, bool withAction,
                                                 const HeaderWidth& headerWidth, double timeWidth) {
  const bool wide = width >= 1000;
  // A live table also carries two speed columns, so it needs 1200 before protocol and duration are
  // added: at 1100 it is wide but not roomy, while a table that is not live is both.
  const bool roomy = wide && (!live || width >= 1200);
  std::vector<RecordColumnSpec> out;
  if (!live) out.push_back(fixedColumn("time", "time", timeWidth, false, true));
  out.push_back(fixedColumn("process", "process", wide ? 160 : 140, false, false));
  out.push_back(flexColumn("target", "target", wide ? 1.4 : 1.3));
  if (roomy) out.push_back(fixedColumn("protocol", "protocol", 56, false, false, {"TCP", "UDP"}));
  if (wide || !live) out.push_back(flexColumn("rule", "rule", 1));
  out.push_back(fixedColumn("exit", "outboundExit", 120, false, false));
  if (live) {
    out.push_back(fixedColumn("downloadSpeed", "download", 100, true, true, widestRates()));
    out.push_back(fixedColumn("uploadSpeed", "upload", 100, true, true, widestRates()));
  }
  if (live && wide) {
    out.push_back(fixedColumn("download", "totalDownload", 88, true, true, widestAmounts()));
    out.push_back(fixedColumn("upload", "totalUpload", 88, true, true, widestAmounts()));
  }
  if (!live && wide) {
    out.push_back(fixedColumn("download", "download", 100, true, true, widestAmounts()));
    out.push_back(fixedColumn("upload", "upload", 100, true, true, widestAmounts()));
  }
  if (!wide) out.push_back(fixedColumn("traffic", "traffic", 88, true, true, widestAmounts()));
  if (live && roomy)
    out.push_back(fixedColumn("duration", "duration", 80, true, true, {"9.9 min", "99.9 h"}));
  if (withAction) {
    RecordColumnSpec action = fixedColumn("action", "", 44, false, false);
    action.sortable = false;
    action.resizable = false;
    out.push_back(action);
  }
  fitHeaders(out, headerWidth);
  return out;
}

// For one id the key type is the same on every record, which lets RecordSorter use its faster path
// for numbers. Texts are lowered so that upper and lower case sort together.
RecordSortKey trackerSortKey(const std::string& id, const TrackerInfo& r) {
  if (id == "time") return r.start.micros;
  if (id == "process") return lower(r.progressText());
  if (id == "target") return lower(r.title());
  if (id == "protocol") return lower(r.metadata.network);
  if (id == "rule") return lower(r.rule + " " + r.rulePayload);
  if (id == "exit") return lower(exitName(r));
  if (id == "downloadSpeed") return r.downloadSpeed.value_or(0);
  if (id == "uploadSpeed") return r.uploadSpeed.value_or(0);
  if (id == "download") return r.download;
  if (id == "upload") return r.upload;
  if (id == "traffic") return r.upload + r.download;
  // An earlier start means a longer duration: starts of 100 and 300 give -100 and -300, so the
  // older record ranks higher without a clock being read.
  if (id == "duration") return -r.start.micros;
  // An unknown id gives every record the same key, which leaves the natural order.
  return int64_t{0};
}

std::vector<RecordSortColumn<TrackerInfo>> trackerSortColumns(
    const std::vector<RecordColumnSpec>& columns) {
  std::vector<RecordSortColumn<TrackerInfo>> out;
  out.reserve(columns.size());
  for (const auto& c : columns) {
    RecordSortColumn<TrackerInfo> column{c.id, nullptr, c.defaultDescending};
    // The id is captured by value because the function is returned and may outlive columns.
    if (c.sortable)
      column.sortKey = [id = c.id](const TrackerInfo& r) { return trackerSortKey(id, r); };
    out.push_back(std::move(column));
  }
  return out;
}

std::string amountText(int64_t bytes, bool perSecond) {
  return traffic(static_cast<double>(bytes)).show() + (perSecond ? "/s" : "");
}

std::string trackerDurationText(int64_t micros) {
  // For example, 45 s shows as "45 s", 90 s as "1.5 min", 754 s (12.57 minutes) as "13 min" and
  // 5400 s as "1.5 h". A negative duration shows as "0 s".
  const int64_t s = micros / 1'000'000;
  if (s < 60) return std::to_string(std::max<int64_t>(0, s)) + " s";
  const double m = static_cast<double>(s) / 60.0;
  if (m >= 60) return oneDecimal(m / 60.0) + " h";
  if (m >= 10) return std::to_string(std::llround(m)) + " min";
  return oneDecimal(m) + " min";
}

std::string endpointText(const std::string& host, const std::string& port) {
  if (host.empty()) return {};
  return port.empty() ? host : host + ":" + port;
}

std::string ruleText(const TrackerInfo& r) {
  return r.rulePayload.empty() ? r.rule : r.rule + "(" + r.rulePayload + ")";
}

std::string exitName(const TrackerInfo& r) {
  // The first chain entry is taken as the exit; the empty check is needed because front() on an
  // empty vector is undefined.
  return r.chains.empty() ? std::string() : r.chains.front();
}

}  // namespace tw
