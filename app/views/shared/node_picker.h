// Node picker: the home page's group of lines (its automatic group and candidate lines), and the
// node a group currently ends in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/group.h"
#include "providers/state/proxies/real_selection.h"

namespace tw::lines {

inline constexpr char kGlobalGroup[] = "GLOBAL";

struct NodePicker {
  Group group;
  std::optional<std::string> automatic;  // the automatic group's name
  std::vector<std::string> candidates;   // member names, in order
  bool operator==(const NodePicker&) const = default;

  // The group's current member under the selections; empty for none.
  std::string selectedIn(const SelectedMap& selections) const;
};

std::optional<NodePicker> nodePickerOf(const std::vector<Group>& groups,
                                       const std::optional<std::string>& matchTarget);

struct CurrentNode {
  std::string name;
  bool automatic = false;  // a url-test or fallback group was crossed
  bool operator==(const CurrentNode&) const = default;
};
std::optional<CurrentNode> currentNodeOf(const std::string& groupName,
                                         const std::vector<Group>& groups,
                                         const SelectedMap& selections);

// The member of "GLOBAL" that follows a choice made in another group: the group's own name when
// "GLOBAL" holds it, else the proxy's, else none.
std::optional<std::string> globalChoiceOf(const std::vector<Group>& groups,
                                          const std::string& proxyName,
                                          const std::string& groupName);

}  // namespace tw::lines
