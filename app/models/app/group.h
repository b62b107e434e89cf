// Group: a proxy group as the core reports it, its current member and lookup by name.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/proxy_group.h"
#include "record/record.h"

namespace tw {

struct Group {
  GroupType type = GroupType::Selector;
  std::vector<Proxy> all;  // members in the core's order
  std::optional<std::string> now;
  std::optional<bool> hidden;
  std::optional<std::string> testUrl;
  std::string icon;
  std::string name;

  TW_RECORD_SPECIAL_MEMBERS(Group);
  static constexpr std::string_view recordName = "Group";
  template <class Self = Group>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        // The core's type names in any case, also "selector", "urltest", "loadbalance".
        field("type", &Self::type).required().readWith([](const Json& j) {
          return parseGroupType(readValue<std::string>(j));
        }),
        field("all", &Self::all), field("now", &Self::now), field("hidden", &Self::hidden),
        field("testUrl", &Self::testUrl), field("icon", &Self::icon),
        field("name", &Self::name).required());
    return table;
  }

  // The member in use given the user's selection (empty for none): the core's choice for
  // url-test and fallback, the selection when it is a member, else `now`.
  std::string getCurrentSelectedName(const std::string& selected) const;
};
TW_EXTERN_RECORD_CODEC(Group);

// The group of that name (the later one when two share it); none when absent.
const Group* getGroup(const std::vector<Group>& groups, const std::string& name);

// A name index over one list of groups, for resolving many names through the same list.
class GroupIndex {
 public:
  explicit GroupIndex(const std::vector<Group>& groups);
  const Group* find(const std::string& name) const;

 private:
  std::unordered_map<std::string, const Group*> byName_;
};

}  // namespace tw
