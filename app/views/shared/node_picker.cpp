/*
 * Reads the proxy groups to find what the user picks from and what is in use. nodePickerOf chooses
 * one selector group and splits its members into an automatic entry and candidates. currentNodeOf
 * follows selections from group to group down to a node, and globalChoiceOf says what GLOBAL
 * should select to match a choice.
 */
#include "views/shared/node_picker.h"

#include <algorithm>
#include <set>

namespace tw::lines {

namespace {

bool isBuiltinOutbound(const std::string& type) {
  static const std::set<std::string> kTypes{"Direct",   "Reject",     "RejectDrop", "Pass",
                                            "PassRule", "Compatible", "Dns",        "Rematch"};
  return kTypes.count(type) > 0;
}

bool hasMember(const Group& group, const std::string& name) {
  return std::any_of(group.all.begin(), group.all.end(),
                     [&](const Proxy& p) { return p.name == name; });
}

// Hidden groups are accepted here, unlike in the search through all groups in nodePickerOf.
const Group* selectorNamed(const std::vector<Group>& groups, const std::string& name) {
  const Group* g = getGroup(groups, name);
  return g && g->type == GroupType::Selector && g->name != kGlobalGroup ? g : nullptr;
}

}  // namespace

std::string NodePicker::selectedIn(const SelectedMap& selections) const {
  const std::string* stored = selections.find(group.name);
  // A stored name that has left the group is ignored in favour of the group's own current one, or
  // an empty string.
  if (stored && hasMember(group, *stored)) return *stored;
  return group.now.value_or("");
}

std::optional<NodePicker> nodePickerOf(const std::vector<Group>& groups,
                                       const std::optional<std::string>& matchTarget) {
  // "Manual" comes first, then the MATCH target, then the first visible selector other than
  // GLOBAL.
  const Group* picker = selectorNamed(groups, "Manual");
  if (!picker && matchTarget) picker = selectorNamed(groups, *matchTarget);
  if (!picker) {
    for (const auto& g : groups) {
      if (g.type == GroupType::Selector && g.name != kGlobalGroup && !g.hidden.value_or(false)) {
        picker = &g;
        break;
      }
    }
  }
  if (!picker) return std::nullopt;

  NodePicker out;
  out.group = *picker;
  const Group* named = nullptr;
  const Group* urlTest = nullptr;
  const Group* fallback = nullptr;
  for (const auto& member : picker->all) {
    const Group* g = getGroup(groups, member.name);
    // A member that is a plain node has no group and cannot be the automatic entry.
    if (!g) continue;
    if (g->type != GroupType::URLTest && g->type != GroupType::Fallback) continue;
    if (!named && g->name == "Automatic") named = g;
    if (!urlTest && g->type == GroupType::URLTest) urlTest = g;
    if (!fallback && g->type == GroupType::Fallback) fallback = g;
  }
  // A group named "Automatic" wins wherever it stands in the list, then the first URLTest, then
  // the first Fallback.
  const Group* automatic = named ? named : urlTest ? urlTest : fallback;
  if (automatic) out.automatic = automatic->name;
  for (const auto& member : picker->all) {
    // Just the chosen automatic group is left out; other groups in the list stay candidates.
    if (automatic && member.name == automatic->name) continue;
    if (isBuiltinOutbound(member.type)) continue;
    out.candidates.push_back(member.name);
  }
  return out;
}

std::optional<CurrentNode> currentNodeOf(const std::string& groupName,
                                         const std::vector<Group>& groups,
                                         const SelectedMap& selections) {
  const Group* g = getGroup(groups, groupName);
  if (!g) return std::nullopt;
  CurrentNode node;
  std::set<std::string> seen;
  while (g) {
    // Groups can refer to each other: A to B and back to A ends here with none instead of looping.
    if (!seen.insert(g->name).second) return std::nullopt;
    // Stays set once one group on the path picks by itself, even if later ones are selectors.
    if (g->type == GroupType::URLTest || g->type == GroupType::Fallback) node.automatic = true;
    const std::string* stored = selections.find(g->name);
    const std::string next = g->getCurrentSelectedName(stored ? *stored : std::string());
    if (next.empty()) return std::nullopt;
    node.name = next;
    // A name that is no group ends the walk, and node.name then holds that last name.
    g = getGroup(groups, next);
  }
  return node;
}

std::optional<std::string> globalChoiceOf(const std::vector<Group>& groups,
                                          const std::string& proxyName,
                                          const std::string& groupName) {
  const Group* global = getGroup(groups, kGlobalGroup);
  if (!global || global->type != GroupType::Selector || groupName == kGlobalGroup) {
    return std::nullopt;
  }
  // The group is preferred to the node, so GLOBAL points at the group when it lists both.
  if (hasMember(*global, groupName)) return groupName;
  if (hasMember(*global, proxyName)) return proxyName;
  return std::nullopt;
}

}  // namespace tw::lines
