/*
 * Turns stored lists, file details and busy keys into display rows, and maps row keys back to the
 * items they name. listedResources() first filters the lists down to entries with a URL;
 * resourceRowsOf() then builds four sections from that result and the other inputs. The key ties
 * it together: it looks up the file details and the busy state, and resourceOfKey() decodes it
 * into a kind and an id. These functions work on their arguments and keep no state besides the
 * constant geo table.
 */
#include "views/resources/resource_rows.h"

#include <charconv>

#include "base/display_format.h"
#include "l10n/app_localizations.h"

namespace tw::resources {

namespace {

// Whole milliseconds; the rest is cut off, so 1,500,999 microseconds give 1500.
int64_t millisOf(DateTime t) { return epochMicros(t) / 1000; }

std::string sizeOf(const std::optional<FileInfo>& info) {
  if (!info) return {};
  const TrafficText t = traffic(static_cast<double>(info->size));
  return t.value + " " + t.unit;
}

// Holds references to the inputs, so it must not outlive the call that builds the rows.
struct FileRow {
  const FileInfos& files;
  const std::vector<std::string>& updating;

  // Needs row.key to be set first. A key without an entry is still unread and marks the row as
  // loading; an entry without a value is a missing file, which leaves the size empty and the time
  // 0 without loading.
  void fill(ResourceRow& row) const {
    row.updating = std::find(updating.begin(), updating.end(), row.key) != updating.end();
    const auto it = files.find(row.key);
    if (it == files.end()) {
      row.loading = true;
      return;
    }
    row.sizeText = sizeOf(it->second);
    if (it->second && it->second->lastModified) row.timeMs = millisOf(*it->second->lastModified);
  }
};

bool isUpdating(const std::vector<std::string>& updating, const std::string& key) {
  return std::find(updating.begin(), updating.end(), key) != updating.end();
}

}  // namespace

ListedResources listedResources(const std::vector<IconSet>& iconSets,
                                const std::vector<ClashProvider>& ruleProviders,
                                const std::vector<Script>& scripts) {
  ListedResources out;
  for (const auto& s : iconSets)
    if (!s.url.empty()) out.iconSets.push_back(s);
  for (const auto& p : ruleProviders)
    if (!p.url.empty()) out.ruleProviders.push_back(p);
  // A script's URL is optional, so its presence is tested here, where the other two lists test for
  // an empty string.
  for (const auto& s : scripts)
    if (s.url) out.scripts.push_back(s);
  return out;
}

const std::vector<GeoFile>& geoFiles() {
  // A geo file's position in this table is the id resourceOfKey() returns, and callers index the
  // table with it.
  static const std::vector<GeoFile> files = {
      {GeoResource::MMDB, "GEOIP.metadb"},
      {GeoResource::ASN, "ASN.mmdb"},
      {GeoResource::GEOIP, "GEOIP.dat"},
      {GeoResource::GEOSITE, "GEOSITE.dat"},
  };
  return files;
}

ResourceSections resourceRowsOf(const ResourceInputs& in) {
  ResourceSections out;
  const FileRow files{in.files, in.updating};
  for (const GeoFile& file : geoFiles()) {
    ResourceRow row;
    row.key = geoResourceUpdatingKey(file.resource);
    row.title = std::string(Enum<GeoResource>::name(file.resource));
    // Without a known URL the row keeps an empty link and cannot be edited, but is still listed.
    if (const std::string* url = in.geoUrls.find(file.resource)) {
      row.link = *url;
      row.editable = true;
    }
    files.fill(row);
    out.geo.push_back(std::move(row));
  }
  for (const IconSet& set : in.listed.iconSets) {
    ResourceRow row;
    row.key = set.updatingKey();
    row.title = set.name;
    row.link = set.url;
    // For an icon set this text is the number of icons, not a file size.
    row.sizeText = compact(static_cast<double>(set.icons.size()), in.locale);
    if (set.lastUpdateTime) row.timeMs = millisOf(*set.lastUpdateTime);
    // Set directly, not through fill(): no file details are kept for icon sets, so fill() would
    // show them as loading forever.
    row.updating = isUpdating(in.updating, row.key);
    out.iconSets.push_back(std::move(row));
  }
  for (const ClashProvider& provider : in.listed.ruleProviders) {
    ResourceRow row;
    row.key = provider.updatingKey();
    row.title = provider.label;
    row.link = provider.url;
    files.fill(row);
    out.ruleProviders.push_back(std::move(row));
  }
  for (const Script& script : in.listed.scripts) {
    ResourceRow row;
    row.key = script.updatingKey();
    row.title = script.label;
    row.link = script.url.value_or(std::string());
    // The size is the file's; the time is the recorded update, not the file's.
    if (const auto it = in.files.find(row.key); it != in.files.end())
      row.sizeText = sizeOf(it->second);
    // A recorded time of 0 means no update yet, and timeMs then stays 0, the value for an unknown
    // time.
    if (script.lastUpdateTime.micros > 0) row.timeMs = script.lastUpdateTime.micros / 1000;
    row.updating = isUpdating(in.updating, row.key);
    out.scripts.push_back(std::move(row));
  }
  return out;
}

std::optional<std::pair<ResourceKind, int64_t>> resourceOfKey(const std::string& key) {
  const auto idAfter = [&](std::string_view prefix) -> std::optional<int64_t> {
    if (key.rfind(prefix, 0) != 0) return std::nullopt;
    int64_t id = 0;
    const char* begin = key.data() + prefix.size();
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(begin, end, id);
    // The whole rest of the key must be a number that fits: "script_12" gives 12, while
    // "script_12x" stops before the x and "script_" has no digits, so both are refused.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return id;
  };
  const auto& geo = geoFiles();
  // For a geo file the id is its index: the key of GeoResource::ASN gives 1.
  for (std::size_t i = 0; i < geo.size(); ++i)
    if (key == geoResourceUpdatingKey(geo[i].resource))
      return std::make_pair(ResourceKind::geo, static_cast<int64_t>(i));
  if (const auto id = idAfter("icon_set_")) return std::make_pair(ResourceKind::iconSet, *id);
  if (const auto id = idAfter("rule_provider_"))
    return std::make_pair(ResourceKind::ruleProvider, *id);
  if (const auto id = idAfter("script_")) return std::make_pair(ResourceKind::script, *id);
  return std::nullopt;
}

std::string intervalProblem(const std::string& text, const AppLocalizations& l10n) {
  const QString label = l10n.autoUpdateInterval();
  if (text.empty()) return l10n.emptyTip(label).toStdString();
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Refuses text that is not wholly a number or is too large for 64 bits. "1.5" stops at the point
  // and gets the number message, "0" gets the interval message below, and "24" passes.
  if (ec != std::errc() || ptr != end) return l10n.numberTip(label).toStdString();
  if (value <= 0) return l10n.resourceUpdateIntervalTip().toStdString();
  return {};
}

}  // namespace tw::resources
