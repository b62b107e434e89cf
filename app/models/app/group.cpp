#include "models/app/group.h"

#include <algorithm>

namespace tw {

TW_RECORD_CODEC(Group);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Group);

std::string Group::getCurrentSelectedName(const std::string& selected) const {
  if (groupTypeIsComputedSelected(type)) return now && !now->empty() ? *now : selected;
  const bool member = all.empty() || std::any_of(all.begin(), all.end(), [&](const Proxy& p) {
                        return p.name == selected;
                      });
  if (!selected.empty() && member) return selected;
  return now.value_or(std::string());
}

const Group* getGroup(const std::vector<Group>& groups, const std::string& name) {
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

GroupIndex::GroupIndex(const std::vector<Group>& groups) {
  byName_.reserve(groups.size());
  for (const auto& g : groups) byName_[g.name] = &g;
}

const Group* GroupIndex::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace tw
