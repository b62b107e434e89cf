/*
 * Stateless helpers for reading text typed or pasted as a list: splitting it into lines, stripping
 * list punctuation and quotes, measuring length and recognising rule keywords. Text comes in as
 * UTF-8 and goes through QString where whitespace, case or length must follow Unicode. `unquote`
 * looks at the outermost characters, so a line such as `- "a.com",` has to pass `cleanInputLine`
 * first, which leaves `"a.com"`, and then yields a.com.
 */
#include "ui/form/input_parsing.h"

#include <QString>
#include <array>

namespace tw::detail {

// Bytes that are not valid UTF-8 come back as replacement characters, because the text is decoded
// and encoded again.
std::string trimmedText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .trimmed()
      .toStdString();
}

// Blank lines are kept, so index i is always line i + 1 of the input. Empty text gives one empty
// line, and "a\n" gives "a" and an empty line.
std::vector<std::string> inputLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // A carriage return is dropped only in front of a line feed; one at the very end of the text
    // stays.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string cleanInputLine(std::string_view line) {
  std::string value = detail::trimmedText(line);
  // The dash counts only with a space after it, so "-a" is kept, and so is a lone "-", whose space
  // the first trim has already removed.
  if (value.rfind("- ", 0) == 0) value = detail::trimmedText(std::string_view(value).substr(2));
  if (!value.empty() && value.back() == ',') {
    value.pop_back();
    // Trims again for input like "a ,", where removing the comma leaves a trailing space. Only one
    // comma goes: "a,," becomes "a,".
    value = detail::trimmedText(value);
  }
  return value;
}

std::string unquote(std::string_view text) {
  // The minimum of two characters keeps a single quote mark from counting as both ends. Mixed
  // quotes such as `"a'` are returned unchanged, without trimming.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    return detail::trimmedText(text.substr(1, text.size() - 2));
  }
  return std::string(text);
}

// Counts as QString and QML do: "é" is two bytes but length 1, and an emoji outside the basic
// plane is four bytes but length 2.
int utf16Length(std::string_view text) {
  return static_cast<int>(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size());
}

// Compares without regard to case but does not trim: "domain" is found, " DOMAIN" is not. The
// array size must equal the number of names, since a larger one would add empty entries that match
// an empty keyword.
bool isRuleKeyword(std::string_view keyword) {
  // The core's rule types, as the rule editor writes them.
  static constexpr std::array<std::string_view, 37> kKeywords = {"DOMAIN",
                                                                 "DOMAIN-SUFFIX",
                                                                 "DOMAIN-KEYWORD",
                                                                 "DOMAIN-REGEX",
                                                                 "DOMAIN-WILDCARD",
                                                                 "GEOSITE",
                                                                 "IP-CIDR",
                                                                 "IP-CIDR6",
                                                                 "IP-SUFFIX",
                                                                 "IP-ASN",
                                                                 "GEOIP",
                                                                 "SRC-GEOIP",
                                                                 "SRC-IP-ASN",
                                                                 "SRC-IP-CIDR",
                                                                 "SRC-IP-SUFFIX",
                                                                 "DST-PORT",
                                                                 "SRC-PORT",
                                                                 "IN-PORT",
                                                                 "IN-TYPE",
                                                                 "IN-USER",
                                                                 "IN-NAME",
                                                                 "REMATCH-NAME",
                                                                 "PROCESS-PATH",
                                                                 "PROCESS-PATH-REGEX",
                                                                 "PROCESS-PATH-WILDCARD",
                                                                 "PROCESS-NAME",
                                                                 "PROCESS-NAME-REGEX",
                                                                 "PROCESS-NAME-WILDCARD",
                                                                 "UID",
                                                                 "NETWORK",
                                                                 "DSCP",
                                                                 "RULE-SET",
                                                                 "AND",
                                                                 "OR",
                                                                 "NOT",
                                                                 "SUB-RULE",
                                                                 "MATCH"};
  const std::string upper =
      QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size()))
          .toUpper()
          .toStdString();
  for (auto candidate : kKeywords) {
    if (candidate == upper) return true;
  }
  return false;
}

}  // namespace tw::detail
