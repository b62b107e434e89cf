#include "common/profile/profile_rules.h"

#include "base/text_ext.h"

namespace tw {

std::optional<std::string> effectiveMatchTarget(const std::optional<std::string>& target) {
  if (!target || isBlank(*target)) return std::nullopt;
  return trimmed(*target);
}

bool isMatchLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  line.remove_prefix(i);
  if (line.substr(0, 5) != "MATCH") return false;
  line.remove_prefix(5);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line.empty() || line.front() == ',';
}

YamlList buildRuleList(const std::vector<Rule>& addedRules, YamlList profileLines,
                       const std::optional<std::string>& matchTarget) {
  const auto target = effectiveMatchTarget(matchTarget);
  auto replaced = [&target](const YamlValue& line) {
    if (!target) return false;
    auto text = line.asString();
    return text && isMatchLine(*text);
  };
  const size_t needed = addedRules.size() + profileLines.size() + (target ? 1 : 0);
  if (addedRules.empty() && profileLines.capacity() >= needed) {
    // Edited in place where it has the room: no second list of a few hundred thousand nodes.
    std::erase_if(profileLines, replaced);
  } else {
    // One pass into a list of the final size: growing it and inserting in front would move
    // every line twice.
    YamlList lines;
    lines.reserve(needed);
    for (const Rule& rule : addedRules) lines.emplace_back(rule.rawValue());
    for (YamlValue& line : profileLines)
      if (!replaced(line)) lines.push_back(std::move(line));
    profileLines = std::move(lines);
  }
  if (target) profileLines.emplace_back("MATCH," + *target);
  return profileLines;
}

}  // namespace tw
