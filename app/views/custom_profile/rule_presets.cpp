/*
 * Keeps the ready-made rule lines in one static table and parses those of the ticked presets into
 * rules. The lookups index the table by the enum's value, so its entries must stand in the order
 * in which RulePreset declares them.
 */
#include "views/custom_profile/rule_presets.h"

#include <array>

namespace tw::views {
namespace {

// The views point at string literals, which live as long as the program.
struct RulePresetInfo {
  std::string_view labelKey;
  std::string_view glyph;
  std::vector<std::string> lines;
};

// The table is static, so the references the lookups return stay valid. An eighth entry would not
// compile, but a missing one would: the array would end in an entry with empty texts and no lines.
const std::array<RulePresetInfo, 7>& rulePresetTable() {
  // Every character is literal: the last line's one backslash escapes the dot of ".exe".
  static const std::array<RulePresetInfo, 7> table = {{
      {"rulePresetBlockQuic", "cross", {"AND,((NETWORK,UDP),(DST-PORT,443)),REJECT-DROP"}},
      {"rulePresetBlockStun", "clear", {"AND,((NETWORK,UDP),(DST-PORT,3478/19302)),REJECT-DROP"}},
      {"rulePresetBlockDot", "shield", {"DST-PORT,853,REJECT"}},
      {"rulePresetBlockLoopback",
       "prefsCycle",
       {"IP-CIDR,127.0.0.0/8,REJECT,no-resolve", "IP-CIDR,0.0.0.0/32,REJECT,no-resolve",
        "IP-CIDR6,::1/128,REJECT,no-resolve", "IP-CIDR6,::/128,REJECT,no-resolve",
        "AND,((IN-TYPE,TUN),(DST-PORT,853)),REJECT"}},
      {"rulePresetLanDirect", "wifi", {"GEOSITE,private,DIRECT", "GEOIP,LAN,DIRECT,no-resolve"}},
      {"rulePresetSystemServicesDirect",
       "prefsChip",
       {"GEOSITE,apple,DIRECT", "GEOSITE,microsoft,DIRECT"}},
      {"rulePresetBittorrentDirect",
       "homeCloudDown",
       {"GEOSITE,category-public-tracker,DIRECT", "GEOSITE,category-pt,DIRECT",
        R"(PROCESS-NAME-REGEX,(?i)^(qbittorrent|transmission.*|deluge.*|aria2c|motrix|utorrent|bitcomet)(\.exe)?$,DIRECT)"}},
  }};
  return table;
}

const RulePresetInfo& rulePresetInfoOf(RulePreset p) {
  return rulePresetTable()[static_cast<std::size_t>(p)];
}

}  // namespace

std::string_view rulePresetLabelKey(RulePreset preset) { return rulePresetInfoOf(preset).labelKey; }
std::string_view rulePresetGlyph(RulePreset preset) { return rulePresetInfoOf(preset).glyph; }
const std::vector<std::string>& rulePresetLines(RulePreset preset) {
  return rulePresetInfoOf(preset).lines;
}

// With blockDot and lanDirect ticked the result has three rules: the port 853 line, then the two
// LAN lines. An empty set gives an empty vector.
std::vector<Rule> rulePresetRules(const std::set<RulePreset>& chosen) {
  std::vector<Rule> out;
  for (RulePreset p : Enum<RulePreset>::values()) {
    if (!chosen.contains(p)) continue;
    for (const std::string& line : rulePresetLines(p)) {
      // Lines are parsed anew on each call, so the caller owns the rules it gets.
      Rule r = Rule::parse(line);
      r.order.reset();
      out.push_back(std::move(r));
    }
  }
  return out;
}

}  // namespace tw::views
