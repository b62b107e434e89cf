// The quick actions' ready-made rule groups: each preset's lines as the core reads them, and the
// rules a set of ticked presets adds, in the presets' declared order whatever the ticks' order.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "models/clash/rule.h"
#include "record/enum_meta.h"

namespace tw::views {

TW_ENUM(RulePreset, blockQuic, blockStun, blockDot, blockLoopback, lanDirect, systemServicesDirect,
        bittorrentDirect);

// The preset's name's message key ("rulePresetBlockQuic").
std::string_view rulePresetLabelKey(RulePreset preset);
std::string_view rulePresetGlyph(RulePreset preset);
const std::vector<std::string>& rulePresetLines(RulePreset preset);

// The ticked presets' rules: fresh ids, no order key (the list that takes them orders them).
std::vector<Rule> rulePresetRules(const std::set<RulePreset>& chosen);

}  // namespace tw::views
