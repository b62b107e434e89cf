// What the icon picker offers a proxy group: the Suggested icons (names like the group's, then
// the icons used recently), each icon set, the current icon's description, and a search over
// all of them by label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/icon_match.h"
#include "models/app/icon_set.h"

namespace tw::views {

// From this many icons on, the names are matched on a worker.
inline constexpr size_t kIconMatchWorkerFrom = 1000;
inline constexpr const char* kSuggestedSource = "recommended";

struct IconSource {
  std::string key;  // kSuggestedSource, or the set's id
  std::string label;
  std::vector<IconSetIcon> icons;
  bool operator==(const IconSource&) const = default;
};

// All icons of all sets, set after set.
std::vector<IconSetIcon> iconsOfSets(const std::vector<IconSet>& sets);

// A recent icon's URL as an icon: named by its last path segment, nameless when it is a data URI.
IconSetIcon recordIcon(const std::string& url);

// Suggested (the ranked matches and recent icons, then the other recent icons in record order)
// when it holds any, then every set that has icons.
std::vector<IconSource> iconSourcesOf(const std::vector<IconSet>& sets,
                                      const std::optional<std::vector<IconMatch>>& matches,
                                      const std::vector<std::string>& recentUrls,
                                      const std::string& name, const std::string& suggestedLabel);

// The set holding the current icon (Suggested does not count), else the first source; none
// without sources.
std::optional<std::string> initialSourceKey(const std::vector<IconSource>& sources,
                                            const std::string& value);

struct IconDescription {
  std::string title;
  std::string subtitle;
  bool operator==(const IconDescription&) const = default;
};
// A set's icon by its label and the set's name; a data URI as `localImage`; else the URL's file
// stem (or the trimmed text) over its host.
IconDescription describeIcon(const std::string& value, const std::vector<IconSet>& sets,
                             const std::string& localImage);

struct IconSearchSection {
  std::string key;
  std::string label;
  std::vector<IconSetIcon> icons;
  bool operator==(const IconSearchSection&) const = default;
};
// The icons whose lower-cased label holds every term, source after source; an icon shown under
// an earlier source is left out, and so is a source left without icons.
std::vector<IconSearchSection> searchIconSources(const std::vector<IconSource>& sources,
                                                 const std::vector<std::string>& terms);

}  // namespace tw::views
