#include "models/app/icon_match.h"

#include <algorithm>
#include <set>

namespace tw {

std::string compactForMatch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Bytes of non-ASCII letters are never in a-z or 0-9, so they drop out here too.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

std::vector<IconNameMatch> matchIconNames(const std::vector<std::string>& names,
                                          std::string_view text) {
  const std::string q = compactForMatch(text);
  std::vector<IconNameMatch> out;
  if (q.empty()) return out;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string_view name = names[i];
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    const std::string n = compactForMatch(name);
    if (n.empty()) continue;
    int score = 0;
    if (n == q) {
      score = 3;
    } else if (n.size() >= 3 && q.find(n) != std::string::npos) {
      score = 2;
    } else if (q.size() >= 3 && n.find(q) != std::string::npos) {
      score = 1;
    } else {
      continue;
    }
    out.push_back({i, n.size(), score});
  }
  return out;
}

std::vector<IconMatch> scoredBy(const std::vector<IconSetIcon>& icons,
                                const std::vector<IconNameMatch>& matches) {
  std::vector<IconMatch> out;
  out.reserve(matches.size());
  for (const auto& m : matches) {
    if (m.index < icons.size()) out.push_back({icons[m.index], m.length, m.score});
  }
  return out;
}

std::vector<IconMatch> scoreFor(const std::vector<IconSetIcon>& icons, std::string_view text) {
  std::vector<std::string> names;
  names.reserve(icons.size());
  for (const auto& icon : icons) names.push_back(icon.name);
  return scoredBy(icons, matchIconNames(names, text));
}

std::vector<IconSetIcon> rankIconMatches(const std::vector<IconMatch>& matches) {
  std::vector<IconMatch> unique;
  std::set<std::string> seen;
  for (const auto& m : matches)
    if (seen.insert(m.icon.url).second) unique.push_back(m);
  std::stable_sort(unique.begin(), unique.end(), [](const IconMatch& a, const IconMatch& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.length < b.length;
  });
  std::vector<IconSetIcon> out;
  for (size_t i = 0; i < unique.size() && i < 24; ++i) out.push_back(unique[i].icon);
  return out;
}

}  // namespace tw
