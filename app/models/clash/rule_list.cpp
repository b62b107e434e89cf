#include "models/clash/rule_list.h"
#include "text/ascii_trim.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <regex>
#include <unordered_map>

#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {

namespace {

std::string trimListLine(std::string_view s) { return trimAscii(s); }

bool hasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string ruleScalar(const std::string& line) {
  // A control character (a line break above all) would end the item early and let the rest
  // read as another rule; such a line goes double-quoted with escapes.
  if (hasControl(line)) {
    std::string y = writeYaml(Json(line));
    if (!y.empty() && y.back() == '\n') y.pop_back();
    return y;
  }
  bool quote = line.find(": ") != std::string::npos || line.find(" #") != std::string::npos ||
               (!line.empty() && line.back() == ':');
  if (!quote) return line;
  std::string out = "'";
  for (char c : line) {
    if (c == '\'')
      out += "''";
    else
      out += c;
  }
  return out + "'";
}

bool isHeader(const std::string& line) {
  // rules, optional blanks, then ':' or the full-width colon U+FF1A.
  static const std::regex header(R"(^rules\s*(:|\xEF\xBC\x9A)$)", std::regex::icase);
  return std::regex_match(line, header);
}

std::string ruleText(std::string line) {
  if (!line.empty() && line[0] == '-') {
    size_t i = 1;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    line = line.substr(i);
  }
  if (!line.empty() && (line[0] == '\'' || line[0] == '"')) {
    try {
      YamlValue v = loadYaml(line);
      if (auto s = v.asString()) return std::string(*s);
    } catch (const std::exception&) {
    }
    return line;
  }
  size_t comment = line.find(" #");
  if (comment != std::string::npos) line = line.substr(0, comment);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

}  // namespace

std::string encodeRuleList(const std::vector<Rule>& rules) {
  std::string out;
  for (const auto& r : rules) out += "- " + ruleScalar(r.rawValue()) + "\n";
  return out;
}

std::vector<DecodedRule> decodeRuleList(std::string_view text, const std::vector<Rule>& existing) {
  std::unordered_map<std::string, std::deque<int64_t>> pool;
  for (const auto& r : existing) pool[r.rawValue()].push_back(r.id);

  std::vector<DecodedRule> out;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++number;
    std::string line = trimListLine(raw);
    if (!line.empty() && line[0] != '#' && !isHeader(line)) {
      std::string cleaned = ruleText(line);
      std::string keyword = trimListLine(std::string_view(cleaned).substr(0, cleaned.find(',')));
      std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      if (!Enum<RuleAction>::fromWire(keyword)) throw RuleLineException(number);
      Rule rule = Rule::parse(cleaned);
      auto it = pool.find(rule.rawValue());
      if (it != pool.end() && !it->second.empty()) {
        rule.id = it->second.front();
        it->second.pop_front();
      }
      out.push_back({number, std::move(rule)});
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

}  // namespace tw
