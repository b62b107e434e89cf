// Name matching that suggests the icons of a set whose names fit a proxy group's name.
#pragma once

#include <string>
#include <vector>

#include "models/app/icon_set.h"

namespace tw {

struct IconNameMatch {
  size_t index = 0;   // position in the list of names matched
  size_t length = 0;  // length of the compacted name
  int score = 0;      // 3 exact, 2 name inside text, 1 text inside name
  bool operator==(const IconNameMatch&) const = default;
};

struct IconMatch {
  IconSetIcon icon;
  size_t length = 0;
  int score = 0;
  bool operator==(const IconMatch&) const = default;
};

// Lower-cased with everything but a-z and 0-9 removed.
std::string compactForMatch(std::string_view text);

// Pure over plain values, so a large icon list can be scored on a worker.
std::vector<IconNameMatch> matchIconNames(const std::vector<std::string>& names,
                                          std::string_view text);
std::vector<IconMatch> scoredBy(const std::vector<IconSetIcon>& icons,
                                const std::vector<IconNameMatch>& matches);
std::vector<IconMatch> scoreFor(const std::vector<IconSetIcon>& icons, std::string_view text);
// First match per address, best score, then shortest name, then earliest; at most 24.
std::vector<IconSetIcon> rankIconMatches(const std::vector<IconMatch>& matches);

}  // namespace tw
