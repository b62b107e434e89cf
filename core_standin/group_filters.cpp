/*
 * Turns a group's filter texts into compiled patterns once, then uses them to select and order
 * candidate proxies. Inclusion runs first and fixes the order; exclusion by name and by type then
 * removes entries without reordering. The result holds the caller's own pointers, so the proxies
 * must outlive it.
 */
#include "group_filters.h"

#include <algorithm>
#include <map>
#include <set>

#include "proxy_checks.h"
#include "running_config.h"
#include "text_util.h"

namespace standin {

namespace {

// Empty pieces are dropped: "a||b" split by '|' gives a and b, and an empty text gives an empty
// list.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(by, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string textAt(const nlohmann::ordered_json& definition, const char* key) {
  const auto it = definition.find(key);
  if (it == definition.end() || it->is_null()) return {};
  // A value that is not a string is used as its JSON text, so the number 123 becomes the pattern
  // "123".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::vector<NamePattern> expressions(const std::string& text, const char* key,
                                     const std::string& group) {
  std::vector<NamePattern> out;
  // The backtick separates expressions, which leaves '|' free for alternation inside one.
  for (const auto& part : split(text, '`')) {
    auto compiled = compileFilter(part);
    if (!compiled)
      throw ConfigError("proxy group " + group + ": " + key + " \"" + part +
                        "\" is not a valid regular expression");
    out.push_back(std::move(*compiled));
  }
  return out;
}

bool matches(const std::vector<NamePattern>& any, const std::string& name) {
  return std::any_of(any.begin(), any.end(), [&](const NamePattern& r) { return r.search(name); });
}

}  // namespace

std::string proxyTypeName(const std::string& configType) {
  static const std::map<std::string, std::string> names = {
      {"ss", "shadowsocks"}, {"ssr", "shadowsocksr"}, {"reject-drop", "rejectdrop"}};
  // Lower-casing comes before the lookup, so "SS" also becomes "shadowsocks"; types without an
  // entry pass through in lower case.
  const std::string type = lowerAscii(configType);
  const auto it = names.find(type);
  return it == names.end() ? type : it->second;
}

GroupFilters GroupFilters::of(const nlohmann::ordered_json& definition, const std::string& group) {
  GroupFilters out;
  out.keep_ = expressions(textAt(definition, "filter"), "filter", group);
  out.drop_ = expressions(textAt(definition, "exclude-filter"), "exclude-filter", group);
  for (const auto& type : split(textAt(definition, "exclude-type"), '|'))
    out.types_.push_back(lowerAscii(type));
  return out;
}

std::vector<const ProxyEntry*> GroupFilters::apply(
    const std::vector<const ProxyEntry*>& candidates) const {
  std::vector<const ProxyEntry*> kept;
  if (keep_.empty()) {
    kept = candidates;
  } else {
    std::set<std::string> seen;
    // Expressions form the outer loop, so their order wins: HK then US over US1, HK1, US2 gives
    // HK1, US1, US2.
    for (const auto& r : keep_)
      for (const ProxyEntry* p : candidates)
        if (!seen.count(p->name) && r.search(p->name)) {
          seen.insert(p->name);
          kept.push_back(p);
        }
  }
  std::vector<const ProxyEntry*> out;
  for (const ProxyEntry* p : kept) {
    if (matches(drop_, p->name)) continue;
    // The configured type is translated first, so an excluded "Shadowsocks" removes a proxy
    // declared as "ss".
    if (std::find(types_.begin(), types_.end(), proxyTypeName(p->type)) != types_.end()) continue;
    out.push_back(p);
  }
  return out;
}

}  // namespace standin
