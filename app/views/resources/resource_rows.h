// The resources page's rows: every file the client keeps up to date from the network (the geo
// data files, and the icon sets, rule providers and scripts that come from a URL) with its size
// or icon count, its age and whether it is updating, built from the stored lists and what the
// page read of each file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/file_info.h"
#include "models/app/icon_set.h"
#include "models/app/script.h"
#include "models/clash/geo_resource.h"
#include "record/record.h"

namespace tw {
class AppLocalizations;
}

namespace tw::resources {

enum class ResourceKind { geo, iconSet, ruleProvider, script };

// One row; its fields are the roles QML reads.
struct ResourceRow {
  std::string key;  // the busy-state key, which also keys the row
  std::string title;
  std::string link;      // empty: no link to copy
  std::string sizeText;  // empty: no chip
  int64_t timeMs = 0;    // the last update, ms since the epoch; 0: none known
  bool loading = false;  // the file is being read and no time is known yet
  bool updating = false;
  bool editable = false;  // a geo file whose URL is known: a tap edits it
  bool operator==(const ResourceRow&) const = default;

  static constexpr std::string_view recordName = "ResourceRow";
  template <class Self = ResourceRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key), field("title", &Self::title),
                        field("link", &Self::link), field("sizeText", &Self::sizeText),
                        field("timeMs", &Self::timeMs), field("loading", &Self::loading),
                        field("updating", &Self::updating), field("editable", &Self::editable));
    return table;
  }
};

// The items the page lists: only what comes from a URL, each list in its stored order.
struct ListedResources {
  std::vector<IconSet> iconSets;
  std::vector<ClashProvider> ruleProviders;
  std::vector<Script> scripts;
  bool operator==(const ListedResources&) const = default;
};

ListedResources listedResources(const std::vector<IconSet>& iconSets,
                                const std::vector<ClashProvider>& ruleProviders,
                                const std::vector<Script>& scripts);

// The geo files in the page's order, with their file names in the data directory.
struct GeoFile {
  GeoResource resource;
  const char* fileName;
};
const std::vector<GeoFile>& geoFiles();

// What the page read of each file, by item key: a value once read (none for a missing file);
// no entry while it has not been read.
using FileInfos = std::map<std::string, std::optional<FileInfo>>;

struct ResourceInputs {
  ListedResources listed;
  GeoXUrl geoUrls;
  FileInfos files;
  std::vector<std::string> updating;
  std::string locale;  // for the icon counts' compact form
};

// The rows of each section, in the page's order.
struct ResourceSections {
  std::vector<ResourceRow> geo;
  std::vector<ResourceRow> iconSets;
  std::vector<ResourceRow> ruleProviders;
  std::vector<ResourceRow> scripts;
};
ResourceSections resourceRowsOf(const ResourceInputs& in);

// What a key names, and the item's id (the geo file's index for a geo key).
std::optional<std::pair<ResourceKind, int64_t>> resourceOfKey(const std::string& key);

// The interval dialog's verdict on a text: empty when it may be submitted.
std::string intervalProblem(const std::string& text, const AppLocalizations& l10n);

}  // namespace tw::resources
