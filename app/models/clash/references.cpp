/*
 * Finds and renames the names of proxies, rule sets and providers that sit inside DNS servers,
 * policy keys, sniffer entries, rule texts, groups and saved picks. Text helpers locate a name's
 * range, the finders collect the names without duplicates, and the rename functions return changed
 * copies while the input stays as it was. Finders and renames walk the same key-to-member tables;
 * finders skip sections whose override key is not chosen, renames do not. Names in server texts
 * are percent-decoded before comparison and encoded again when written.
 */
#include "models/clash/references.h"

#include "text/hex_digit.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "base/text_ext.h"
#include "models/app/profile.h"

namespace tw {

namespace {

// Null means "no rename", which lets callers leave the original spelling alone, percent escapes
// included. The pointer refers into the map and must not outlive it.
const std::string* lookup(const NameRenames& renames, const std::string& name) {
  auto it = renames.find(name);
  return it == renames.end() ? nullptr : &it->second;
}

std::string renamed(const NameRenames& renames, const std::string& name) {
  const std::string* n = lookup(renames, name);
  return n ? *n : name;
}

void addUnique(std::vector<std::string>& out, const std::string& name) {
  if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// Joining with the same separator thus restores the text exactly.
std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (;;) {
    size_t i = s.find(sep, pos);
    out.push_back(s.substr(pos, i == std::string::npos ? std::string::npos : i - pos));
    if (i == std::string::npos) break;
    pos = i + 1;
  }
  return out;
}

std::string join(const std::vector<std::string>& v, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}

// Servers of a policy value, split at runs of ",", " " and ";".
std::vector<std::string> policyServers(const std::string& value) {
  auto split = splitByMultipleSeparators(value);
  if (auto* pieces = std::get_if<std::vector<std::string>>(&split)) return std::move(*pieces);
  return {value};
}

std::string renamedPolicyServers(const std::string& value, const NameRenames& renames) {
  auto servers = policyServers(value);
  bool changed = false;
  for (auto& s : servers) {
    std::string r = renamedDnsServer(s, renames);
    if (r != s) {
      s = std::move(r);
      changed = true;
    }
  }
  return changed ? join(servers, ", ") : value;
}

// Matches a rule set inside a logical rule, right after an opening parenthesis: in
// "((RULE-SET,ads),(NETWORK,udp))" group 2 is "ads". The name is matched lazily, so blanks behind
// it fall into group 3 and the name compares exactly.
const std::regex& nestedRuleSet() {
  static const std::regex re(R"((\(\s*RULE-SET\s*,\s*)([^,()]+?)(\s*[,)]))", std::regex::icase);
  return re;
}
// Matches a whole rule line that starts with the keyword, such as "RULE-SET,ads,DIRECT"; here the
// name ends at a comma or at the end of the text.
const std::regex& leadingRuleSet() {
  static const std::regex re(R"(^(\s*RULE-SET\s*,\s*)([^,]+?)(\s*(?:,|$)))", std::regex::icase);
  return re;
}

// The expression must have three groups: text before the name, the name, and text after it. Groups
// 1 and 3 are copied back unchanged, as is the text between matches, so spacing and letter case
// survive a rename.
std::string replaceMatches(const std::string& text, const std::regex& re,
                           const NameRenames& renames, bool firstOnly) {
  std::string out;
  auto begin = std::sregex_iterator(text.begin(), text.end(), re);
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    out += text.substr(last, m.position(0) - last);
    out += m.str(1) + renamed(renames, m.str(2)) + m.str(3);
    last = m.position(0) + m.length(0);
    if (firstOnly) break;
  }
  return out + text.substr(last);
}

// Gives the start and end offsets of the names behind "rule-set:", whose length is 9. A policy key
// without a comma is one name up to the end, colons included; otherwise the names stop at the next
// colon. So "rule-set:a:b" yields "a:b" as a policy key but "a" elsewhere.
std::optional<std::pair<size_t, size_t>> ruleSetRange(const std::string& text, bool policyKey) {
  if (lower(text.substr(0, 9)) != "rule-set:") return std::nullopt;
  if (policyKey && text.find(',', 9) == std::string::npos)
    return std::make_pair<size_t, size_t>(9, text.size());
  size_t colon = text.find(':', 9);
  return std::make_pair<size_t, size_t>(9, colon == std::string::npos ? text.size() : colon);
}

std::optional<std::pair<size_t, size_t>> proxyHostRange(const std::string& address) {
  size_t scheme = address.find("://");
  if (scheme == std::string::npos || scheme < 1) return std::nullopt;
  std::string s = lower(address.substr(0, scheme));
  if (s != "ts" && s != "tailscale" && s != "et" && s != "easytier") return std::nullopt;
  size_t start = scheme + 3;
  size_t end = address.find_first_of("/?", start);
  return std::make_pair(start, end == std::string::npos ? address.size() : end);
}

// The lead byte gives the sequence length, and the bytes after it must be continuation bytes: 0xE4
// shifted right by 4 is 14, so two more have to follow. A sequence cut off by the end of the text
// fails.
bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

// A host written back into a "ts://" style server: only what would end the host is encoded.
std::string encodeHostName(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    // Comma, semicolon and space are included because they separate servers in a policy value, and
    // "%" because the name is decoded when read back. Bytes from 0x80 up pass through, so
    // non-ASCII names stay readable.
    if (c < 0x20 || c == 0x7f || c == '%' || c == '/' || c == '?' || c == '#' || c == ' ' ||
        c == ',' || c == ';') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

using ServerList = std::vector<std::string> Dns::*;
using PolicyMap = OrderedMap<std::string> Dns::*;

// Ties each override key to its member, so that finding and renaming cover the same lists. A
// server list missing here would be neither searched nor renamed.
const std::vector<std::pair<DnsOverrideKey, ServerList>>& serverLists() {
  static const std::vector<std::pair<DnsOverrideKey, ServerList>> v{
      {DnsOverrideKey::defaultNameserver, &Dns::defaultNameserver},
      {DnsOverrideKey::nameserver, &Dns::nameserver},
      {DnsOverrideKey::fallback, &Dns::fallback},
      {DnsOverrideKey::proxyServerNameserver, &Dns::proxyServerNameserver},
      {DnsOverrideKey::directNameserver, &Dns::directNameserver}};
  return v;
}

// Policies name rule sets in their keys and DNS servers in their values, so this table serves both
// kinds of search and rename.
const std::vector<std::pair<DnsOverrideKey, PolicyMap>>& policies() {
  static const std::vector<std::pair<DnsOverrideKey, PolicyMap>> v{
      {DnsOverrideKey::nameserverPolicy, &Dns::nameserverPolicy},
      {DnsOverrideKey::proxyServerNameserverPolicy, &Dns::proxyServerNameserverPolicy}};
  return v;
}

using MatcherList = std::vector<std::string> Sniffer::*;
const std::vector<std::pair<SnifferOverrideKey, MatcherList>>& snifferMatchers() {
  static const std::vector<std::pair<SnifferOverrideKey, MatcherList>> v{
      {SnifferOverrideKey::forceDomain, &Sniffer::forceDomain},
      {SnifferOverrideKey::skipDomain, &Sniffer::skipDomain},
      {SnifferOverrideKey::skipSrcAddress, &Sniffer::skipSrcAddress},
      {SnifferOverrideKey::skipDstAddress, &Sniffer::skipDstAddress}};
  return v;
}

// A map with renamed keys: the first position and the last value of keys that meet.
template <class V, class F>
OrderedMap<V> renameKeys(const OrderedMap<V>& map, F rename) {
  OrderedMap<V> out;
  for (const auto& [k, v] : map) out.set(rename(k), v);
  return out;
}

}  // namespace

namespace detail {

// Text without the "rule-set:" prefix gives an empty list. Names are not trimmed, which keeps them
// comparable with what renamedRuleSetsIn() looks up.
std::vector<std::string> ruleSetsIn(const std::string& text, bool policyKey) {
  auto range = ruleSetRange(text, policyKey);
  if (!range) return {};
  return splitOn(text.substr(range->first, range->second - range->first), ',');
}

std::string renamedRuleSetsIn(const std::string& text, const NameRenames& renames, bool policyKey) {
  auto range = ruleSetRange(text, policyKey);
  if (!range) return text;
  auto names = splitOn(text.substr(range->first, range->second - range->first), ',');
  for (auto& n : names) n = renamed(renames, n);
  return text.substr(0, range->first) + join(names, ",") + text.substr(range->second);
}

// Works all or nothing: "%48K" becomes "HK", but a broken escape as in "50%" returns the whole
// input, so a name that merely contains a percent sign can still be found.
std::string decodedOrSelf(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return text;
    int h = hexDigitValue(text[i + 1]), l = hexDigitValue(text[i + 2]);
    if (h < 0 || l < 0) return text;
    out += static_cast<char>(h * 16 + l);
    i += 2;
  }
  // Escapes that decode to something other than UTF-8 are taken as literal text.
  return validUtf8(out) ? out : text;
}

// "A&B" is written as "A%26B"; left bare, it would be split into two pieces when read. "/" and "?"
// may stay, unlike in encodeHostName(), because they do not end a fragment.
std::string encodeFragmentName(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '%' || c == ' ' || c == ',' || c == ';' || c == '&' ||
        c == '=' || c == '#') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace detail

std::vector<std::string> dnsServerProxies(const std::string& server) {
  size_t hash = server.find('#');
  // Without a "#", hash is npos and substr takes the whole text.
  std::string address = server.substr(0, hash);
  std::vector<std::string> out;
  if (auto range = proxyHostRange(address); range && range->second > range->first)
    out.push_back(
        detail::decodedOrSelf(address.substr(range->first, range->second - range->first)));
  if (hash != std::string::npos) {
    // Split before decoding, so an encoded "&" or "=" inside a name stays part of it.
    std::optional<std::string> dial;
    // Pieces with "=" are parameters; among the rest the last one wins. "#HK&h3=true" therefore
    // names HK.
    for (const auto& piece : splitOn(server.substr(hash + 1), '&'))
      if (piece.find('=') == std::string::npos) dial = detail::decodedOrSelf(piece);
    if (dial && !dial->empty()) out.push_back(*dial);
  }
  return out;
}

std::string renamedDnsServer(const std::string& server, const NameRenames& renames) {
  size_t hash = server.find('#');
  std::string address = server.substr(0, hash);
  if (auto range = proxyHostRange(address)) {
    std::string host =
        detail::decodedOrSelf(address.substr(range->first, range->second - range->first));
    if (const std::string* n = lookup(renames, host))
      address =
          address.substr(0, range->first) + encodeHostName(*n) + address.substr(range->second);
  }
  if (hash == std::string::npos) return address;
  auto pieces = splitOn(server.substr(hash + 1), '&');
  for (auto& piece : pieces) {
    if (piece.find('=') != std::string::npos) continue;
    if (const std::string* n = lookup(renames, detail::decodedOrSelf(piece)))
      piece = detail::encodeFragmentName(*n);
  }
  return address + "#" + join(pieces, "&");
}

// A plain rule-set rule holds its name in ruleProvider, while logical and sub-rule types carry
// names inside the content text, where the expression digs them out. Other types refer to none.
std::vector<std::string> ruleRuleSets(const Rule& r) {
  if (r.ruleAction == RuleAction::RULE_SET) {
    if (r.ruleProvider) return {*r.ruleProvider};
    return {};
  }
  if (!ruleActionNestsRules(r.ruleAction)) return {};
  std::vector<std::string> out;
  const std::string content = r.content.value_or("");
  for (auto it = std::sregex_iterator(content.begin(), content.end(), nestedRuleSet());
       it != std::sregex_iterator(); ++it)
    out.push_back(it->str(2));
  return out;
}

// Mirrors ruleRuleSets(): it changes the same field or the same matches that function reports, so
// a name that was found can also be renamed.
Rule renamedRuleSets(const Rule& r, const NameRenames& renames) {
  if (r.ruleAction == RuleAction::RULE_SET) {
    Rule c = r;
    if (r.ruleProvider) c.ruleProvider = renamed(renames, *r.ruleProvider);
    return c;
  }
  if (ruleActionNestsRules(r.ruleAction) && r.content) {
    Rule c = r;
    c.content = replaceMatches(*r.content, nestedRuleSet(), renames, false);
    return c;
  }
  return r;
}

std::vector<std::string> overridesRuleSets(const ProfileOverrides& o) {
  std::vector<std::string> out;
  const auto& keys = o.dnsOverrideKeys;
  // The filter entries are read as rule lines only if the mode itself is overridden. A stored mode
  // whose key is not chosen has no say.
  bool ruleMode = keys.contains(DnsOverrideKey::fakeIpFilterMode) &&
                  o.dns.fakeIpFilterMode == FakeIpFilterMode::rule;
  for (const auto& [key, member] : policies()) {
    if (!keys.contains(key)) continue;
    for (const auto& [k, v] : o.dns.*member)
      for (const auto& n : detail::ruleSetsIn(k, true)) addUnique(out, n);
  }
  if (keys.contains(DnsOverrideKey::fakeIpFilter)) {
    for (const auto& entry : o.dns.fakeIpFilter) {
      // The id 0 spares drawing a fresh one for a rule that is dropped right after its names are
      // read.
      auto names = ruleMode ? ruleRuleSets(Rule::parse(entry, 0)) : detail::ruleSetsIn(entry);
      for (const auto& n : names) addUnique(out, n);
    }
  }
  for (const auto& [key, member] : snifferMatchers()) {
    if (!o.snifferOverrideKeys.contains(key)) continue;
    for (const auto& entry : o.sniffer.*member)
      for (const auto& n : detail::ruleSetsIn(entry)) addUnique(out, n);
  }
  return out;
}

std::vector<std::string> overridesDnsProxies(const ProfileOverrides& o) {
  std::vector<std::string> out;
  for (const auto& [key, member] : serverLists()) {
    if (!o.dnsOverrideKeys.contains(key)) continue;
    for (const auto& s : o.dns.*member)
      for (const auto& n : dnsServerProxies(s)) addUnique(out, n);
  }
  for (const auto& [key, member] : policies()) {
    if (!o.dnsOverrideKeys.contains(key)) continue;
    // Here the policy values matter, since they hold the servers; the keys are left to
    // overridesRuleSets().
    for (const auto& [k, v] : o.dns.*member)
      for (const auto& s : policyServers(v))
        for (const auto& n : dnsServerProxies(s)) addUnique(out, n);
  }
  return out;
}

std::optional<std::string> overridesNtpProxy(const ProfileOverrides& o) {
  if (o.ntpOverrideKeys.contains(NtpOverrideKey::dialerProxy) && !o.ntp.dialerProxy.empty())
    return o.ntp.dialerProxy;
  return std::nullopt;
}

ProfileOverrides renamedRuleSets(const ProfileOverrides& o, const NameRenames& renames) {
  ProfileOverrides c = o;
  for (const auto& [key, member] : policies())
    c.dns.*member = renameKeys(o.dns.*member, [&](const std::string& k) {
      return detail::renamedRuleSetsIn(k, renames, true);
    });
  // Entries are tried in each form because a rename does not look at the filter mode. The first
  // two cannot both hit: one needs "rule-set:" with a colon, the other a comma behind the keyword.
  for (auto& entry : c.dns.fakeIpFilter) {
    entry = detail::renamedRuleSetsIn(entry, renames);
    entry = replaceMatches(entry, leadingRuleSet(), renames, true);
    entry = replaceMatches(entry, nestedRuleSet(), renames, false);
  }
  for (const auto& [key, member] : snifferMatchers())
    for (auto& entry : c.sniffer.*member) entry = detail::renamedRuleSetsIn(entry, renames);
  return c;
}

ProfileOverrides renamedProxies(const ProfileOverrides& o, const NameRenames& renames) {
  ProfileOverrides c = o;
  for (const auto& [key, member] : serverLists())
    for (auto& s : c.dns.*member) s = renamedDnsServer(s, renames);
  for (const auto& [key, member] : policies()) {
    OrderedMap<std::string> m;
    // Rebuilt from the untouched input in the same order; only the values change.
    for (const auto& [k, v] : o.dns.*member) m.set(k, renamedPolicyServers(v, renames));
    c.dns.*member = m;
  }
  c.ntp.dialerProxy = renamed(renames, o.ntp.dialerProxy);
  return c;
}

ProfileOverrides renamedProxyProviders(const ProfileOverrides& o, const NameRenames& renames) {
  ProfileOverrides c = o;
  // If a renamed key meets an existing one, the two entries merge into one, so callers that must
  // keep both providers need distinct new names.
  c.proxyProviders =
      renameKeys(o.proxyProviders, [&](const std::string& k) { return renamed(renames, k); });
  return c;
}

ProxyGroup renamedProxies(const ProxyGroup& g, const NameRenames& renames) {
  ProxyGroup c = g;
  if (c.proxies)
    for (auto& n : *c.proxies) n = renamed(renames, n);
  if (c.defaultSelected) c.defaultSelected = renamed(renames, *c.defaultSelected);
  if (c.emptyFallback) c.emptyFallback = renamed(renames, *c.emptyFallback);
  return c;
}

// Group names and picked members are handled apart: a group key changes only when the renamed
// names are groups, a pick only when it is one of its group's listed members.
Profile renamedPicks(const Profile& p, const NameRenames& renames, bool groupsRenamed,
                     const std::map<std::string, std::vector<std::string>>& members) {
  Profile c = p;
  OrderedMap<std::string> selected;
  for (const auto& [group, member] : p.selectedMap) {
    std::string key = groupsRenamed ? renamed(renames, group) : group;
    std::string value = member;
    // The member lists are keyed by the old group name, so the search uses group and not the new
    // key.
    auto list = members.find(group);
    // A pick outside the list may share its text with a renamed proxy without being that proxy, so
    // it keeps its name.
    if (list != members.end() &&
        std::find(list->second.begin(), list->second.end(), member) != list->second.end())
      value = renamed(renames, member);
    selected.set(key, value);
  }
  c.selectedMap = selected;
  if (groupsRenamed) {
    if (c.currentGroupName) c.currentGroupName = renamed(renames, *c.currentGroupName);
    std::vector<std::string> unfolded;
    for (const auto& n : p.unfoldSet) unfolded.push_back(renamed(renames, n));
    c.unfoldSet = TextSet(std::move(unfolded));
  }
  return c;
}

std::vector<std::string> proxyNamesInUse(const std::vector<std::string>& candidates,
                                         const std::vector<std::string>& dialerTargets,
                                         const std::vector<ProxyGroup>& groups,
                                         const ProfileOverrides& overrides,
                                         const std::vector<std::string>& ruleTargets) {
  // Collects the names first and then filters the candidates. That gives candidate order, drops
  // used names that are not candidates and lists a repeated candidate once.
  std::unordered_map<std::string, bool> used;
  for (const auto& g : groups) {
    if (g.proxies)
      for (const auto& n : *g.proxies) used[n] = true;
    if (g.defaultSelected) used[*g.defaultSelected] = true;
  }
  for (const auto& n : ruleTargets) used[n] = true;
  for (const auto& n : dialerTargets) used[n] = true;
  for (const auto& n : overridesDnsProxies(overrides)) used[n] = true;
  if (auto ntp = overridesNtpProxy(overrides)) used[*ntp] = true;
  std::vector<std::string> out;
  for (const auto& c : candidates)
    if (used.count(c)) addUnique(out, c);
  return out;
}

}  // namespace tw
