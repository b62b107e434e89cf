/*
 * Converts between a rule's text line and its Rule fields, and checks payloads for the editor.
 * Parsing splits the line at commas, picks a layout by action type and spreads the pieces over the
 * fields; rawValue() picks the same fields when writing, so both must agree on where a type keeps
 * its payload and target. The small predicates on action types steer these choices, and
 * payloadError() reports bad port, UID, network and DSCP payloads without changing the rule.
 */
#include "models/clash/rule.h"
#include "text/ascii_trim.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/indexing.h"
#include "base/snowflake.h"

namespace tw {

namespace {

std::string trim(std::string_view s) { return trimAscii(s); }

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Returns at least one piece, even for an empty line; Rule::parse() relies on that when it reads
// parts[0] and starts the rest behind it.
std::vector<std::string> splitTrimmed(std::string_view line) {
  std::vector<std::string> parts;
  size_t pos = 0;
  for (;;) {
    size_t comma = line.find(',', pos);
    parts.push_back(trim(
        line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos)));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return parts;
}

std::optional<std::string> nonEmptyField(std::string s) {
  if (s.empty()) return std::nullopt;
  return s;
}

// A line break inside a field would split the line wherever the line is written as text.
std::string oneLine(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

// Optional sign, decimal digits or a 0x hexadecimal form.
std::optional<int64_t> parseInteger(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The length check leaves a bare "0x" to the decimal path, where the "x" makes it fail. "0x1F"
  // is read as 31.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, base);
  // The whole text must be consumed, so "80a" fails, and a value too large for 64 bits is reported
  // through ec.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

// Returns the numbers in one flat list, with range ends side by side: "80/8000-9000" gives 80,
// 8000 and 9000. Commas count as slashes, and empty parts are skipped, but a text without a single
// number gives none.
std::optional<std::vector<int64_t>> parseRanges(const std::string& text) {
  if (text == "*") return std::nullopt;
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '/');
  std::vector<std::string> parts;
  size_t pos = 0;
  for (;;) {
    size_t slash = t.find('/', pos);
    parts.push_back(t.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  // The limit applies before empty parts are dropped, so they count towards the 28.
  if (parts.size() > 28) return std::nullopt;
  std::vector<int64_t> numbers;
  for (const auto& raw : parts) {
    std::string part = trim(raw);
    if (part.empty()) continue;
    std::vector<std::string> pieces;
    size_t p = 0;
    for (;;) {
      size_t dash = part.find('-', p);
      pieces.push_back(part.substr(p, dash == std::string::npos ? std::string::npos : dash - p));
      if (dash == std::string::npos) break;
      p = dash + 1;
    }
    // "1-2-3" has three pieces and is refused. A leading minus is refused too: "-5" splits into an
    // empty piece and "5", and the empty piece is no number.
    if (pieces.size() > 2) return std::nullopt;
    for (auto& piece : pieces) {
      std::string cleaned;
      for (char c : piece)
        if (c != '[' && c != ']' && c != ' ') cleaned += c;
      auto n = parseInteger(cleaned);
      if (!n || *n < 0) return std::nullopt;
      numbers.push_back(*n);
    }
  }
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

struct ActionInfo {
  std::string_view descKey;
  std::string_view english;
};

// Indexed by the integer value of RuleAction without a bounds check. Rows must follow the order of
// the enum, one for each action; a row added or moved on one side alone shifts the descriptions
// behind it.
const ActionInfo kActionInfo[] = {
    {"ruleActionDomainDesc", "Match the full domain"},
    {"ruleActionDomainSuffixDesc", "Match a domain suffix"},
    {"ruleActionDomainKeywordDesc", "Match a domain keyword"},
    {"ruleActionDomainRegexDesc", "Match a domain regex"},
    {"ruleActionDomainWildcardDesc", "Wildcard match; only * and ? are supported"},
    {"ruleActionGeositeDesc", "Match domains in Geosite"},
    {"ruleActionIpCidrDesc", "Match an IP address range"},
    {"ruleActionIpCidr6Desc", "Match an IP address range; IP-CIDR6 is just an alias"},
    {"ruleActionIpSuffixDesc", "Match an IP suffix range"},
    {"ruleActionIpAsnDesc", "Match the IP's ASN"},
    {"ruleActionGeoipDesc", "Match the IP's country code"},
    {"ruleActionSrcGeoipDesc", "Match the source IP's country code"},
    {"ruleActionSrcIpAsnDesc", "Match the source IP's ASN"},
    {"ruleActionSrcIpCidrDesc", "Match a source IP address range"},
    {"ruleActionSrcIpSuffixDesc", "Match a source IP suffix range"},
    {"ruleActionDstPortDesc", "Match the destination port range"},
    {"ruleActionSrcPortDesc", "Match the source port range"},
    {"ruleActionInPortDesc", "Match the inbound port"},
    {"ruleActionInTypeDesc", "Match the inbound type"},
    {"ruleActionInUserDesc", "Match the inbound username; separate multiple usernames with /"},
    {"ruleActionInNameDesc", "Match the inbound name"},
    {"ruleActionRematchNameDesc", "Match the rematch name; separate multiple names with /"},
    {"ruleActionProcessPathDesc", "Match by the full process path"},
    {"ruleActionProcessPathRegexDesc", "Match by process path regex"},
    {"ruleActionProcessPathWildcardDesc",
     "Match by process path wildcard; only * and ? are supported"},
    {"ruleActionProcessNameDesc", "Match by process name; matches the package name on Android"},
    {"ruleActionProcessNameRegexDesc",
     "Match by process name regex; matches the package name on Android"},
    {"ruleActionProcessNameWildcardDesc",
     "Match by process name wildcard; only * and ? are supported"},
    {"ruleActionUidDesc", "Match the Linux user ID"},
    {"ruleActionNetworkDesc", "Match TCP or UDP"},
    {"ruleActionDscpDesc", "Match the DSCP mark (tproxy UDP inbound only)"},
    {"ruleActionRuleSetDesc", "Reference a rule set; requires rule-providers"},
    {"ruleActionAndDesc", "Logical rule AND"},
    {"ruleActionOrDesc", "Logical rule OR"},
    {"ruleActionNotDesc", "Logical rule NOT"},
    {"ruleActionSubRuleDesc", "Match into a sub-rule; mind the parentheses"},
    {"ruleActionMatchDesc", "Match all requests, no conditions needed"},
};

}  // namespace

// Decides whether rawValue() writes "src" and "no-resolve"; for other types the flags are left out
// of the line even when set.
bool ruleActionHasParams(RuleAction a) {
  switch (a) {
    case RuleAction::GEOIP:
    case RuleAction::IP_ASN:
    case RuleAction::IP_CIDR:
    case RuleAction::IP_CIDR6:
    case RuleAction::IP_SUFFIX:
    case RuleAction::RULE_SET:
      return true;
    default:
      return false;
  }
}

// For these types a comma may belong to the payload, so Rule::parse() takes the last field as the
// target and joins what comes before it. Regular expressions are here for commas as in "a{1,3}".
bool ruleActionHasCommaPayload(RuleAction a) {
  switch (a) {
    case RuleAction::AND:
    case RuleAction::OR:
    case RuleAction::NOT:
    case RuleAction::SUB_RULE:
    case RuleAction::DOMAIN_REGEX:
    case RuleAction::PROCESS_NAME_REGEX:
    case RuleAction::PROCESS_PATH_REGEX:
      return true;
    default:
      return false;
  }
}

bool ruleActionNestsRules(RuleAction a) {
  return a == RuleAction::AND || a == RuleAction::OR || a == RuleAction::NOT ||
         a == RuleAction::SUB_RULE;
}

std::string_view ruleActionDescKey(RuleAction a) {
  return kActionInfo[static_cast<int>(a)].descKey;
}
std::string_view ruleActionDescEnglish(RuleAction a) {
  return kActionInfo[static_cast<int>(a)].english;
}

// Leaves out the three actions MATCH, RULE_SET and SUB_RULE and keeps the enum's order for the
// rest.
std::vector<RuleAction> addedRuleActions() {
  std::vector<RuleAction> out;
  for (auto a : Enum<RuleAction>::values())
    if (a != RuleAction::MATCH && a != RuleAction::RULE_SET && a != RuleAction::SUB_RULE)
      out.push_back(a);
  return out;
}

const std::vector<std::string>& baseTargetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto w : Enum<RuleTarget>::wireNames()) n.emplace_back(w);
    return n;
  }();
  return names;
}

const std::vector<std::string>& ruleTargetNames() {
  static const std::vector<std::string> names = [] {
    // Extends a copy, since isBaseTarget() searches the base list and must not find "GLOBAL"
    // there.
    auto n = baseTargetNames();
    n.push_back("GLOBAL");
    return n;
  }();
  return names;
}

bool isBaseTarget(std::string_view name) {
  const auto& b = baseTargetNames();
  return std::find(b.begin(), b.end(), name) != b.end();
}
bool isRuleTargetName(std::string_view name) { return isBaseTarget(name) || name == "GLOBAL"; }

std::string_view rulePayloadErrorKey(RulePayloadError e) {
  switch (e) {
    case RulePayloadError::network:
      return "invalidNetworkContent";
    case RulePayloadError::numberRange:
      return "invalidRangeContent";
    case RulePayloadError::dscpRange:
      return "invalidDscpContent";
  }
  return "";
}

std::string_view rulePayloadErrorEnglish(RulePayloadError e) {
  switch (e) {
    case RulePayloadError::network:
      return "Only tcp or udp is supported";
    case RulePayloadError::numberRange:
      return "Enter numbers or ranges such as 80 or 8000-9000, separated by /";
    case RulePayloadError::dscpRange:
      return "A DSCP mark cannot exceed 63";
  }
  return "";
}

Json Rule::toJson() const {
  Json j = writeFields(*this);
  j.erase("profileId");
  return j;
}

// Does not reject a line: an unknown keyword is read as a DOMAIN rule, and missing fields stay
// unset. Keywords match in any letter case because they are upper-cased first.
Rule Rule::parse(std::string_view line, std::optional<int64_t> id) {
  auto parts = splitTrimmed(line);
  std::string keyword = upper(parts[0]);
  Rule r;
  // A given id of 0 counts as given; only a missing one draws a new identifier.
  r.id = id ? *id : snowflake().id();
  // A blank line returns before the resets below, so the rule keeps its default fields and just
  // gets the id.
  if (keyword.empty()) return r;
  r.ruleAction = Enum<RuleAction>::fromWire(keyword).value_or(RuleAction::DOMAIN);
  std::vector<std::string> rest(parts.begin() + 1, parts.end());
  std::optional<std::string> payload, target;
  std::vector<std::string> params;
  if (r.ruleAction == RuleAction::MATCH) {
    if (!rest.empty()) target = rest[0];
  } else if (ruleActionHasCommaPayload(r.ruleAction)) {
    // In "AND,((DOMAIN,a),(NETWORK,udp)),HK" the target is "HK" and the four pieces before it are
    // joined again to "((DOMAIN,a),(NETWORK,udp))". Blanks around commas are lost, as the pieces
    // were trimmed.
    if (!rest.empty()) target = rest.back();
    if (rest.size() >= 2) {
      std::string joined;
      for (size_t i = 0; i + 1 < rest.size(); ++i) joined += (i ? "," : "") + rest[i];
      payload = joined;
    }
  } else {
    if (rest.size() >= 1) payload = rest[0];
    if (rest.size() >= 2) target = rest[1];
    // The min keeps the start iterator within the list when there are fewer than two fields.
    params.assign(rest.begin() + std::min<size_t>(2, rest.size()), rest.end());
  }
  payload = payload ? nonEmptyField(*payload) : std::nullopt;
  target = target ? nonEmptyField(*target) : std::nullopt;
  // Clears what a new Rule starts with, so a rule-set or sub-rule line does not carry a leftover
  // content or target beside its own field.
  r.content.reset();
  r.ruleTarget.reset();
  if (r.ruleAction == RuleAction::RULE_SET) {
    r.ruleProvider = payload;
  } else {
    r.content = payload;
  }
  if (r.ruleAction == RuleAction::SUB_RULE) {
    r.subRule = target;
  } else {
    r.ruleTarget = target;
  }
  // Flags are compared exactly, in lower case and in any position behind the target. MATCH and
  // comma-payload types fill no params, so both flags end up false for them.
  r.noResolve = std::find(params.begin(), params.end(), "no-resolve") != params.end();
  r.src = std::find(params.begin(), params.end(), "src") != params.end();
  return r;
}

// Line breaks in payload and target become spaces, which keeps each rule on one line of the
// written text.
std::string Rule::rawValue() const {
  std::string out(ruleActionKeyword(ruleAction));
  const std::optional<std::string>& payload =
      ruleAction == RuleAction::RULE_SET ? ruleProvider : content;
  if (ruleAction != RuleAction::MATCH && payload && !payload->empty())
    out += "," + oneLine(*payload);
  const std::optional<std::string>& target =
      ruleAction == RuleAction::SUB_RULE ? subRule : ruleTarget;
  if (target && !target->empty()) out += "," + oneLine(*target);
  if (ruleActionHasParams(ruleAction)) {
    if (src) out += ",src";
    if (noResolve) out += ",no-resolve";
  }
  return out;
}

std::optional<RulePayloadError> Rule::payloadError() const {
  if (ruleAction == RuleAction::MATCH) return std::nullopt;
  const auto& raw = ruleAction == RuleAction::RULE_SET ? ruleProvider : content;
  std::string payload = raw ? trim(*raw) : std::string();
  // A blank payload is not reported as an error here; callers that require one must check it
  // themselves.
  if (payload.empty()) return std::nullopt;
  switch (ruleAction) {
    case RuleAction::DST_PORT:
    case RuleAction::SRC_PORT:
    case RuleAction::IN_PORT:
    case RuleAction::UID:
      if (!parseRanges(payload)) return RulePayloadError::numberRange;
      return std::nullopt;
    case RuleAction::NETWORK: {
      std::string lower = payload;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (lower != "tcp" && lower != "udp") return RulePayloadError::network;
      return std::nullopt;
    }
    case RuleAction::DSCP: {
      // Malformed numbers and marks out of range give different errors: "x" is a numberRange
      // error, while "10-64" parses and then fails because 64 exceeds the six-bit maximum of 63.
      auto numbers = parseRanges(payload);
      if (!numbers) return RulePayloadError::numberRange;
      for (auto n : *numbers)
        if (n > 63) return RulePayloadError::dscpRange;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

Rule Rule::autoOrder(const std::optional<std::string>& before) const {
  if (order && !order->empty()) return *this;
  Rule copy = *this;
  // With no lower bound, the new key sorts ahead of the given one, which puts the rule in front of
  // it. A rule that already has an order keeps its place.
  copy.order = Indexing{}.generateKeyBetween(std::nullopt, before);
  return copy;
}

std::vector<std::string> Rule::searchFields() const {
  // Search sees both the enum's name and the written line, so a rule can be found by its type,
  // payload or target.
  return {std::string(Enum<RuleAction>::name(ruleAction)), rawValue()};
}

}  // namespace tw
