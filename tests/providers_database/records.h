// Record builders shared by the holder tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/profile.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"

namespace tw::test {

// An empty label becomes "P" and the id, so profile(7) is "P7"; a test that needs a blank label
// sets it afterwards. Without an order the profile counts as new.
inline Profile profile(std::int64_t id, ProfileType type = ProfileType::custom,
                       std::string label = "", std::optional<std::int64_t> order = std::nullopt) {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = label.empty() ? "P" + std::to_string(id) : std::move(label);
  p.order = order;
  return p;
}

// The content comes from the id, as in "example4.com", so rules differ. A missing order leaves the
// key to the holder.
inline Rule rule(std::int64_t id, std::optional<std::string> order = std::nullopt,
                 std::string target = "DIRECT") {
  Rule r;
  r.id = id;
  r.ruleAction = RuleAction::DOMAIN;
  r.content = "example" + std::to_string(id) + ".com";
  r.ruleTarget = std::move(target);
  r.order = std::move(order);
  return r;
}

// An empty list leaves proxies as the model has it and does not store an empty list.
inline ProxyGroup group(std::int64_t id, std::string name, std::vector<std::string> proxies = {}) {
  ProxyGroup g;
  g.id = id;
  g.name = std::move(name);
  if (!proxies.empty()) g.proxies = std::move(proxies);
  return g;
}

inline CustomProxy proxy(std::int64_t id, const std::string& name) {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name}, {"type", "socks5"}, {"server", "127.0.0.1"}, {"port", 1080}};
  return p;
}

// Keeps the list's order and duplicates, so comparing ids also checks positions.
template <class List>
std::vector<std::int64_t> idsOf(const List& items) {
  std::vector<std::int64_t> out;
  for (const auto& x : items) out.push_back(x.id);
  return out;
}

}  // namespace tw::test
