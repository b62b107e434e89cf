// The checks every rule of a custom profile passes before it is stored (the editor's save, the
// quick edit and the presets), the quick edit's text read back into rules, and the presets'
// rules in their declared order.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/clash/rule_list.h"
#include "viewkit/texts_locale_feed.h"
#include "views/custom_profile/rule_checks.h"
#include "views/custom_profile/rule_presets.h"

namespace tw::views {
namespace {

// Runs tables of cases through ruleSaveError, rulesFromText and rulePresetRules, and compares the
// error texts, raw lines and ids they give. The three are tied together: rules that ruleSaveError
// accepts are encoded into one text and read back with rulesFromText, and the preset rules must
// pass ruleSaveError as well. SetUp loads English before each test, because the expected errors
// are written out as English sentences. Rules are mostly compared through rawValue, the line they
// are written as.
struct RuleChecks : ::testing::Test {
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    ui::feedTextsFromGlobalState();
  }
};

// The target defaults to DIRECT so that a case about the content does not fail for its target;
// pass std::nullopt to leave it out. Every rule gets id 7, so tests that use this helper can tell
// rules apart only by their lines.
Rule rule(RuleAction action, std::optional<std::string> content,
          std::optional<std::string> target = std::string("DIRECT")) {
  Rule r;
  r.id = 7;
  r.ruleAction = action;
  r.content = std::move(content);
  r.ruleTarget = std::move(target);
  return r;
}

TEST_F(RuleChecks, TheFirstProblemThatKeepsARuleFromBeingSaved) {
  struct Case {
    const char* what;
    Rule rule;
    // Empty means the rule may be saved, and then its line must read back too.
    std::optional<QString> error;
  };
  // Both the condition and the sub-rule's name are filled in, yet an error is expected: the type
  // itself is refused, not a missing field.
  Rule subRule = rule(RuleAction::SUB_RULE, "(NETWORK,UDP)", std::nullopt);
  subRule.subRule = "sub";
  // The three rule-set cases differ in ruleProvider alone: unset is refused, an unknown name
  // passes, and a name with a line feed is refused.
  Rule ruleSet = rule(RuleAction::RULE_SET, std::nullopt);
  Rule namedSet = ruleSet;
  namedSet.ruleProvider = "unknown-set";
  Rule matchWithContent = rule(RuleAction::MATCH, "kept", "Proxy");
  Rule setWithBreak = ruleSet;
  setWithBreak.ruleProvider = "a\nMATCH,DIRECT";
  // Here no-resolve is set through its own flag and passes; the same word typed into the target,
  // as "DIRECT,no-resolve", is refused for its comma.
  Rule cidr = rule(RuleAction::IP_CIDR, "10.0.0.0/8");
  cidr.noResolve = true;
  // Commas are judged by where they stand. The content "a.example,REJECT" with target DIRECT would
  // give DOMAIN,a.example,REJECT,DIRECT, where REJECT falls into the target's place, so it is
  // refused; the commas inside the brackets of the AND rule are accepted.
  const std::vector<Case> cases = {
      {"a new rule", rule(RuleAction::DOMAIN, std::nullopt), "Content cannot be empty"},
      {"a sub-rule", subRule, "sub is an invalid SUB_RULE"},
      {"a port that is no range", rule(RuleAction::DST_PORT, "abc"),
       "Enter numbers or ranges such as 80 or 8000-9000, separated by /"},
      {"a DSCP mark too large", rule(RuleAction::DSCP, "64"), "A DSCP mark cannot exceed 63"},
      {"a network that is neither", rule(RuleAction::NETWORK, "icmp"),
       "Only tcp or udp is supported"},
      {"a network in capitals", rule(RuleAction::NETWORK, "TCP"), std::nullopt},
      {"a rule set without a name", ruleSet, "Rule set cannot be empty"},
      {"a rule set the profile may not know", namedSet, std::nullopt},
      {"no target", rule(RuleAction::DOMAIN, "a.example", std::nullopt),
       "Split strategy cannot be empty"},
      {"MATCH needs a target only", matchWithContent, std::nullopt},
      {"a target the profile may not know", rule(RuleAction::DOMAIN, "a.example", "Gone"),
       std::nullopt},
      {"parameters on their own", cidr, std::nullopt},
      {"a logical rule", rule(RuleAction::AND, "((NETWORK, UDP),(DST-PORT,443))", "REJECT"),
       std::nullopt},
      // What was typed must stay inside its field of the line.
      {"a line feed in the content", rule(RuleAction::DOMAIN, "a.example\nMATCH,DIRECT"),
       "Content cannot contain line breaks"},
      {"a carriage return in the target", rule(RuleAction::DOMAIN, "a.example", "DIRECT\r"),
       "Split strategy cannot contain line breaks"},
      {"a line feed in the rule set", setWithBreak, "Rule set cannot contain line breaks"},
      {"a comma in the target", rule(RuleAction::DOMAIN, "a.example", "DIRECT,no-resolve"),
       "Split strategy cannot contain a comma"},
      {"a comma in a one-field payload", rule(RuleAction::DOMAIN, "a.example,REJECT"),
       "This rule would read back differently; check its content and split strategy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ruleSaveError(c.rule), c.error);
    // Checked for accepted rules only, since a refused one may well have a line that reads back
    // differently.
    if (!c.error) EXPECT_TRUE(ruleLineReadsBack(c.rule)) << c.rule.rawValue();
  }
}

// Whatever passes the check reads back as itself from its line, also once written into the
// quick edit's text and read from there.
TEST_F(RuleChecks, EverySavedRuleReadsBackFromItsLine) {
  std::vector<Rule> saved;
  // Walks the action list itself, so a type added there is covered at once. If its content is
  // restricted, it needs its own payload below, or the assertion on ruleSaveError stops the test.
  for (RuleAction a : addedRuleActions()) {
    Rule r = rule(a, "payload-1", "Proxy");
    // These types get a number in place of "payload-1"; 53 also stays under the DSCP limit of 63.
    if (a == RuleAction::DST_PORT || a == RuleAction::SRC_PORT || a == RuleAction::IN_PORT ||
        a == RuleAction::UID || a == RuleAction::DSCP)
      r.content = "53";
    if (a == RuleAction::NETWORK) r.content = "udp";
    // A nesting type takes bracketed rules, which also puts commas inside the payload that the
    // reader must not split at.
    if (ruleActionNestsRules(a)) r.content = "((DOMAIN,a.example),(NETWORK,TCP))";
    r.src = ruleActionHasParams(a);
    SCOPED_TRACE(r.rawValue());
    // Stops at the first refused rule while the trace still names its line; going on would only
    // show up later as an error for the whole text.
    ASSERT_EQ(ruleSaveError(r), std::nullopt);
    saved.push_back(r);
  }
  // Passing saved as the current list too makes each line one that already exists, so none counts
  // as added.
  const RulesFromText back = rulesFromText(encodeRuleList(saved), saved);
  ASSERT_EQ(back.error, std::nullopt);
  // The sizes must agree before the loop below indexes both lists.
  ASSERT_EQ(back.rules.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i)
    EXPECT_EQ(back.rules[i].rawValue(), saved[i].rawValue());
}

TEST_F(RuleChecks, AQuickEditReplacesTheListOnlyWhenEveryLinePasses) {
  // The ids 1 to 3 are what the cases look for: a line that is kept must come back with the id it
  // has here.
  const std::vector<Rule> current = {Rule::parse("DOMAIN,a.example,DIRECT", 1),
                                     Rule::parse("GEOIP,CN,REJECT", 2),
                                     Rule::parse("MATCH,Proxy", 3)};
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // of the rules it gives, when it passes
    std::vector<int64_t> ids;        // 0: a fresh one
    std::optional<QString> error;
  };
  const std::vector<Case> cases = {
      {"two lines swapped",
       "- GEOIP,CN,REJECT\n- DOMAIN,a.example,DIRECT\n- MATCH,Proxy\n",
       {"GEOIP,CN,REJECT", "DOMAIN,a.example,DIRECT", "MATCH,Proxy"},
       {2, 1, 3},
       std::nullopt},
      {"an added SUB-RULE line is dropped",
       "- DOMAIN,a.example,DIRECT\n- SUB-RULE,(NETWORK,UDP),sub\n- GEOIP,CN,REJECT\n- "
       "MATCH,Proxy\n",
       {"DOMAIN,a.example,DIRECT", "GEOIP,CN,REJECT", "MATCH,Proxy"},
       {1, 2, 3},
       std::nullopt},
      {"a new line", "- DOMAIN,b.example,Proxy\n", {"DOMAIN,b.example,Proxy"}, {0}, std::nullopt},
      {"no rule type on line 3",
       "- DOMAIN,a.example,DIRECT\n- GEOIP,CN,REJECT\n- FOO,bar,DIRECT\n",
       {},
       {},
       "Line 3: The rule must start with a supported type, such as DOMAIN,example.com,DIRECT"},
      {"a bad port range on line 2",
       "- DOMAIN,a.example,DIRECT\n- DST-PORT,abc,DIRECT\n",
       {},
       {},
       "Line 2: Enter numbers or ranges such as 80 or 8000-9000, separated by /"},
      {"line numbers count blank and comment lines",
       "# mine\n\n- DOMAIN,a.example\n",
       {},
       {},
       "Line 3: Split strategy cannot be empty"},
      {"no rule list at all",
       "rules: {",
       {},
       {},
       "Line 1: The rule must start with a supported type, such as DOMAIN,example.com,DIRECT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RulesFromText got = rulesFromText(c.text, current);
    EXPECT_EQ(got.error, c.error);
    std::vector<std::string> lines;
    for (const Rule& r : got.rules) lines.push_back(r.rawValue());
    // For a failing text the expected list is empty, so this also proves that no partial result is
    // returned.
    EXPECT_EQ(lines, c.lines);
    // Bounded by both sizes because the checks above do not stop the test, and a short result must
    // not be read past its end.
    for (size_t i = 0; i < c.ids.size() && i < got.rules.size(); ++i) {
      if (c.ids[i] != 0) {
        EXPECT_EQ(got.rules[i].id, c.ids[i]);
      } else {
        // A fresh id has no predictable value, so it only has to differ from the three in the
        // current list.
        EXPECT_TRUE(got.rules[i].id != 1 && got.rules[i].id != 2 && got.rules[i].id != 3);
      }
    }
  }
}

TEST_F(RuleChecks, PresetsGiveTheirLiteralLinesInDeclaredOrder) {
  struct Case {
    const char* what;
    // A set forgets the order of ticking: the first case names BitTorrent before QUIC, yet the
    // QUIC line is expected first.
    std::set<RulePreset> ticked;
    std::vector<std::string> lines;
  };
  // A raw string, so the backslash before ".exe" stands as it appears in the rule's line; the
  // count after the loop confirms there is exactly one.
  const std::string torrent =
      R"(PROCESS-NAME-REGEX,(?i)^(qbittorrent|transmission.*|deluge.*|aria2c|motrix|utorrent|bitcomet)(\.exe)?$,DIRECT)";
  const std::vector<Case> cases = {
      {"BitTorrent then QUIC ticked",
       {RulePreset::bittorrentDirect, RulePreset::blockQuic},
       {"AND,((NETWORK,UDP),(DST-PORT,443)),REJECT-DROP", "GEOSITE,category-public-tracker,DIRECT",
        "GEOSITE,category-pt,DIRECT", torrent}},
      {"loopback alone",
       {RulePreset::blockLoopback},
       {"IP-CIDR,127.0.0.0/8,REJECT,no-resolve", "IP-CIDR,0.0.0.0/32,REJECT,no-resolve",
        "IP-CIDR6,::1/128,REJECT,no-resolve", "IP-CIDR6,::/128,REJECT,no-resolve",
        "AND,((IN-TYPE,TUN),(DST-PORT,853)),REJECT"}},
      {"LAN direct",
       {RulePreset::lanDirect},
       {"GEOSITE,private,DIRECT", "GEOIP,LAN,DIRECT,no-resolve"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Rule> rules = rulePresetRules(c.ticked);
    std::vector<std::string> lines;
    // Duplicates collapse in a set, so a size below the number of rules reveals a repeated id.
    std::set<int64_t> ids;
    for (const Rule& r : rules) {
      lines.push_back(r.rawValue());
      ids.insert(r.id);
      // Presets leave order unset on their rules.
      EXPECT_EQ(r.order, std::nullopt);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(ids.size(), rules.size()) << "each rule its own fresh id";
  }
  EXPECT_EQ(std::count(torrent.begin(), torrent.end(), '\\'), 1);
  const auto loopback = rulePresetRules({RulePreset::blockLoopback});
  // Of the five loopback rules the first four, at index 0 to 3, are the IP ranges and carry
  // noResolve; the AND rule at index 4 does not.
  for (size_t i = 0; i < loopback.size(); ++i) EXPECT_EQ(loopback[i].noResolve, i < 4);
  // Every preset passes the checks every saved rule passes.
  std::set<RulePreset> all(Enum<RulePreset>::values().begin(), Enum<RulePreset>::values().end());
  // Ticks all presets at once, so a new preset is checked here without a case of its own.
  for (const Rule& r : rulePresetRules(all))
    EXPECT_EQ(ruleSaveError(r), std::nullopt) << r.rawValue();
  // Applying one twice gives its rules twice, with new ids.
  EXPECT_NE(rulePresetRules({RulePreset::blockQuic})[0].id,
            rulePresetRules({RulePreset::blockQuic})[0].id);
}

}  // namespace
}  // namespace tw::views
