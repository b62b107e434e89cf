#include "providers/import/share_link_edit.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "base/snowflake.h"
#include "providers/custom_profile/proxy_naming.h"
#include "providers/import/custom_profile_import.h"

namespace tw {

namespace {

std::string trimmedPart(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

std::unordered_set<std::string> builtIns() {
  return {builtInPolicyNames().begin(), builtInPolicyNames().end()};
}

Json named(Json definition, const std::string& name) {
  if (!definition.is_object()) definition = Json::object();
  definition["name"] = name;
  return definition;
}

}  // namespace

std::string ShareLinkEdit::textOf(const std::vector<std::string>& links) {
  std::string out;
  for (const auto& link : links) {
    if (link.empty()) continue;
    if (!out.empty()) out += '\n';
    out += link;
  }
  return out;
}

ShareLinkEdit ShareLinkEdit::read(std::string_view text, std::vector<std::string> links,
                                  std::vector<CustomProxy> proxies) {
  ShareLinkEdit edit;
  edit.proxies = std::move(proxies);
  edit.links = std::move(links);
  edit.links.resize(edit.proxies.size());
  std::unordered_map<std::string, std::deque<const CustomProxy*>> byLink;
  for (size_t i = 0; i < edit.proxies.size(); ++i)
    if (!edit.links[i].empty()) byLink[edit.links[i]].push_back(&edit.proxies[i]);
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    ++number;
    const std::string line = trimmedPart(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    ShareLinkEntry entry{std::nullopt, number, line};
    if (auto it = byLink.find(line); it != byLink.end() && !it->second.empty()) {
      entry.kept = *it->second.front();
      it->second.pop_front();
    }
    edit.entries.push_back(std::move(entry));
  }
  return edit;
}

std::vector<std::pair<int64_t, std::string>> ShareLinkEdit::droppedLinks() const {
  std::unordered_set<int64_t> kept;
  for (const auto& e : entries)
    if (e.kept) kept.insert(e.kept->id);
  std::vector<std::pair<int64_t, std::string>> out;
  for (size_t i = 0; i < proxies.size(); ++i)
    if (!links[i].empty() && !kept.count(proxies[i].id)) out.emplace_back(proxies[i].id, links[i]);
  return out;
}

std::vector<ShareLinkEntry> ShareLinkEdit::pending() const {
  std::vector<ShareLinkEntry> out;
  for (const auto& e : entries)
    if (!e.kept) out.push_back(e);
  return out;
}

std::vector<CustomProxy> ShareLinkEdit::apply(const std::map<int, std::vector<Json>>& decoded,
                                              const std::set<std::string>& reserved,
                                              const std::map<int64_t, Json>& droppedDecoded) const {
  std::unordered_set<int64_t> keptIds;
  for (const auto& e : entries)
    if (e.kept) keptIds.insert(e.kept->id);
  std::unordered_map<std::string, const CustomProxy*> released;
  for (size_t i = 0; i < proxies.size(); ++i)
    if (!links[i].empty() && !keptIds.count(proxies[i].id))
      released[proxies[i].name()] = &proxies[i];
  std::unordered_set<std::string> taken = builtIns();
  taken.insert(reserved.begin(), reserved.end());
  for (size_t i = 0; i < proxies.size(); ++i)
    if (links[i].empty()) taken.insert(proxies[i].name());
  for (const auto& e : entries)
    if (e.kept) taken.insert(e.kept->name());

  std::vector<CustomProxy> linked;
  for (const auto& e : entries) {
    if (e.kept) {
      linked.push_back(*e.kept);
      continue;
    }
    auto defs = decoded.find(e.line);
    if (defs == decoded.end()) continue;
    for (const auto& definition : defs->second) {
      const std::string name = linkProxyName(definition);
      const CustomProxy* reused = nullptr;
      if (!taken.count(name)) {
        if (auto r = released.find(name); r != released.end()) {
          reused = r->second;
          released.erase(r);
        }
      }
      const std::string final = freeProxyName(name, taken);
      Json def = named(definition, final);
      if (reused) {
        if (auto back = droppedDecoded.find(reused->id); back != droppedDecoded.end())
          def = withUnlinkedFields(def, back->second, reused->definition);
      }
      CustomProxy proxy;
      proxy.id = reused ? reused->id : snowflake().id();
      proxy.definition = std::move(def);
      if (reused) {
        for (auto option : reused->emptyOptions)
          if (reused->valueOf(option).is_null()) proxy.emptyOptions.insert(option);
      }
      linked.push_back(std::move(proxy));
    }
  }

  std::vector<CustomProxy> unanchored;
  std::unordered_map<int64_t, std::vector<CustomProxy>> attached;
  std::optional<int64_t> anchor;
  for (size_t i = 0; i < proxies.size(); ++i) {
    if (!links[i].empty()) {
      if (keptIds.count(proxies[i].id)) anchor = proxies[i].id;
      continue;
    }
    if (anchor) {
      attached[*anchor].push_back(proxies[i]);
    } else {
      unanchored.push_back(proxies[i]);
    }
  }
  std::vector<CustomProxy> out = std::move(unanchored);
  for (auto& proxy : linked) {
    const int64_t id = proxy.id;
    out.push_back(std::move(proxy));
    if (auto it = attached.find(id); it != attached.end()) {
      for (auto& a : it->second) out.push_back(std::move(a));
      attached.erase(it);
    }
  }
  return out;
}

std::vector<CustomProxy> importedCustomProxies(const std::vector<Json>& decoded,
                                               const std::vector<CustomProxy>& existing,
                                               const std::set<std::string>& reserved) {
  std::unordered_set<std::string> taken = builtIns();
  taken.insert(reserved.begin(), reserved.end());
  for (const auto& p : existing) taken.insert(p.name());
  std::vector<CustomProxy> out;
  for (const auto& definition : decoded) {
    const std::string final = freeProxyName(linkProxyName(definition), taken);
    CustomProxy proxy;
    proxy.id = snowflake().id();
    proxy.definition = named(definition, final);
    out.push_back(std::move(proxy));
  }
  return out;
}

}  // namespace tw
