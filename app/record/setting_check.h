// checkSettingEntry: the rules of a typed entry of a text or number settings row: surrounding
// blanks trimmed, an empty entry refused unless the row allows it, a number read in decimal (or
// hexadecimal after "0x") and held to the row's inclusive bounds; a decimal read with at most one
// point, held to its bounds and rounded to its digits.
#pragma once

#include <string_view>

#include "record/json.h"
#include "record/setting_meta.h"

namespace tw {

enum class EntryProblem { none, empty, notNumber, outOfRange };

struct SettingEntry {
  EntryProblem problem = EntryProblem::none;
  Json value;  // what to store when there is no problem
};

SettingEntry checkSettingEntry(const SettingMeta& meta, std::string_view text);

}  // namespace tw
