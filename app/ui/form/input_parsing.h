// Batch-input parsers: a list of values, key-value pairs, or URLs and share links, one per line.
#pragma once

#include "ui/form/parsed_input.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tw {

using AcceptTest = std::function<bool(const std::string&)>;

// Values split at "," and "，" per line; a line that is a rule ("DOMAIN,example.com,DIRECT")
// stays one value. Lengths count UTF-16 units. Never fails.
ParsedInput<std::string> parseListInput(std::string_view text,
                                        const std::set<std::string>& existing = {},
                                        const AcceptTest& accept = {},
                                        std::optional<int> maxLength = std::nullopt);

// "key value", "key=value", "key: value" per line. With ignoreKeyCase keys are compared in
// lower case but kept as typed. Never fails.
ParsedInput<MapEntry> parseMapInput(std::string_view text, const std::set<std::string>& takenKeys,
                                    bool ignoreKeyCase, int keyLimit, int valueLimit);

// URLs split at white space; a share link (vmess://, ss://, ...) is one token per line. Never
// fails.
ParsedInput<std::string> parseUrlInput(std::string_view text,
                                       const std::set<std::string>& takenUrls,
                                       const AcceptTest& accept);

namespace detail {
// Unicode white space trimmed at both ends.
std::string trimmedText(std::string_view text);
// Lines at "\n" with a "\r" before it dropped.
std::vector<std::string> inputLines(std::string_view text);
// Trimmed, a leading "- " and a trailing "," removed, each followed by trimming.
std::string cleanInputLine(std::string_view line);
// One pair of matching surrounding quotes (" or ') removed and the inside trimmed.
std::string unquote(std::string_view text);
// Length in UTF-16 code units.
int utf16Length(std::string_view text);
// True when the keyword (upper-cased) is one of the core's rule types.
bool isRuleKeyword(std::string_view keyword);
}  // namespace detail

}  // namespace tw
