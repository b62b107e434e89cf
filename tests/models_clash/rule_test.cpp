#include <gtest/gtest.h>

#include "models/clash/rule.h"
#include "models/clash/rule_list.h"

namespace tw {
namespace {

TEST(Rule, ParseAndPrint) {
  struct Case {
    const char* line;
    RuleAction action;
    std::optional<std::string> content, target, provider, subRule;
    bool noResolve;
    const char* raw;
  };
  using S = std::optional<std::string>;
  for (const auto& c : std::vector<Case>{
           {"match,DIRECT", RuleAction::MATCH, {}, S("DIRECT"), {}, {}, false, "MATCH,DIRECT"},
           {"MATCH", RuleAction::MATCH, {}, {}, {}, {}, false, "MATCH"},
           {"ip-cidr , 10.0.0.0/8 , DIRECT , no-resolve",
            RuleAction::IP_CIDR,
            S("10.0.0.0/8"),
            S("DIRECT"),
            {},
            {},
            true,
            "IP-CIDR,10.0.0.0/8,DIRECT,no-resolve"},
           {"DOMAIN-SUFFIX,a.com,DIRECT,no-resolve",
            RuleAction::DOMAIN_SUFFIX,
            S("a.com"),
            S("DIRECT"),
            {},
            {},
            true,
            "DOMAIN-SUFFIX,a.com,DIRECT"},
           {"AND,((DOMAIN, a),(NETWORK,UDP)),REJECT",
            RuleAction::AND,
            S("((DOMAIN,a),(NETWORK,UDP))"),
            S("REJECT"),
            {},
            {},
            false,
            "AND,((DOMAIN,a),(NETWORK,UDP)),REJECT"},
           {"AND,REJECT", RuleAction::AND, {}, S("REJECT"), {}, {}, false, "AND,REJECT"},
           {"SUB-RULE,(NETWORK,tcp),sub1",
            RuleAction::SUB_RULE,
            S("(NETWORK,tcp)"),
            {},
            {},
            S("sub1"),
            false,
            "SUB-RULE,(NETWORK,tcp),sub1"},
           {"RULE-SET,ads,REJECT",
            RuleAction::RULE_SET,
            {},
            S("REJECT"),
            S("ads"),
            {},
            false,
            "RULE-SET,ads,REJECT"},
           {"FOO,bar,PROXY",
            RuleAction::DOMAIN,
            S("bar"),
            S("PROXY"),
            {},
            {},
            false,
            "DOMAIN,bar,PROXY"},
           {",x,y", RuleAction::DOMAIN, {}, S("DIRECT"), {}, {}, false, "DOMAIN,DIRECT"},
           {"", RuleAction::DOMAIN, {}, S("DIRECT"), {}, {}, false, "DOMAIN,DIRECT"},
       }) {
    Rule r = Rule::parse(c.line, 7);
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.ruleAction, c.action) << c.line;
    EXPECT_EQ(r.content, c.content) << c.line;
    EXPECT_EQ(r.ruleTarget, c.target) << c.line;
    EXPECT_EQ(r.ruleProvider, c.provider) << c.line;
    EXPECT_EQ(r.subRule, c.subRule) << c.line;
    EXPECT_EQ(r.noResolve, c.noResolve) << c.line;
    EXPECT_EQ(r.rawValue(), c.raw) << c.line;
  }
  Rule both = Rule::parse("GEOIP,CN,DIRECT,no-resolve,src");
  EXPECT_EQ(both.rawValue(), "GEOIP,CN,DIRECT,src,no-resolve");
  EXPECT_GT(both.id, 0);
}

TEST(Rule, PayloadChecks) {
  struct Case {
    const char* line;
    std::optional<RulePayloadError> error;
  };
  std::string ports29, ports28;
  for (int i = 0; i < 29; ++i) ports29 += (i ? "/" : "") + std::to_string(1000 + i);
  ports28 = ports29.substr(0, ports29.rfind('/'));
  std::string l29 = "DST-PORT," + ports29 + ",DIRECT", l28 = "DST-PORT," + ports28 + ",DIRECT";
  for (const auto& c : std::vector<Case>{
           {"DST-PORT,80/443,8000-9000,DIRECT", std::nullopt},
           {"DST-PORT,*,DIRECT", RulePayloadError::numberRange},
           {"DST-PORT,80-90-100,DIRECT", RulePayloadError::numberRange},
           {l29.c_str(), RulePayloadError::numberRange},
           {l28.c_str(), std::nullopt},
           {"SRC-PORT,[80-90],DIRECT", std::nullopt},
           {"UID,0x10,DIRECT", std::nullopt},
           {"IN-PORT,-1,DIRECT", RulePayloadError::numberRange},
           {"DSCP,63,DIRECT", std::nullopt},
           {"DSCP,64,DIRECT", RulePayloadError::dscpRange},
           {"NETWORK,UDP,DIRECT", std::nullopt},
           {"NETWORK,icmp,DIRECT", RulePayloadError::network},
           {"NETWORK,,DIRECT", std::nullopt},
       })
    EXPECT_EQ(Rule::parse(c.line).payloadError(), c.error) << c.line;
  EXPECT_EQ(rulePayloadErrorEnglish(RulePayloadError::dscpRange), "A DSCP mark cannot exceed 63");
}

TEST(Rule, EnumerationsAndJson) {
  EXPECT_EQ(Enum<RuleAction>::values().size(), 37u);
  EXPECT_EQ(addedRuleActions().size(), 34u);
  EXPECT_EQ(ruleTargetNames().back(), "GLOBAL");
  EXPECT_EQ(baseTargetNames()[2], "REJECT-DROP");
  EXPECT_EQ(ruleActionDescKey(RuleAction::MATCH), "ruleActionMatchDesc");
  Rule r = Rule::parse("DOMAIN-SUFFIX,a.com,DIRECT", 5);
  r.profileId = 9;
  Json j = toJson(r);
  EXPECT_EQ(
      j.dump(),
      R"({"id":5,"ruleAction":"DOMAIN_SUFFIX","content":"a.com","ruleTarget":"DIRECT","ruleProvider":null,"subRule":null,"noResolve":false,"src":false,"order":null})");
  EXPECT_EQ(r.searchFields(),
            (std::vector<std::string>{"DOMAIN_SUFFIX", "DOMAIN-SUFFIX,a.com,DIRECT"}));
  EXPECT_EQ(r.autoOrder(std::nullopt).order, "a0");
  r.order = "b";
  EXPECT_EQ(r.autoOrder(std::nullopt).order, "b");
  EXPECT_EQ(Rule::init().id, -1);
}

TEST(RuleList, DecodeSkipsHeadersCommentsAndKeepsIdentifiers) {
  std::string text =
      "Rules :\n"
      "# a comment\n"
      "\n"
      "- DOMAIN,a,DIRECT # why\n"
      "- 'DOMAIN-REGEX,^a: b$,DIRECT' # quoted\n"
      "RULES\xEF\xBC\x9A\n"
      "- DOMAIN,a#b,DIRECT\n";
  auto rules = decodeRuleList(text, {});
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].line, 4);
  EXPECT_EQ(rules[0].rule.rawValue(), "DOMAIN,a,DIRECT");
  EXPECT_EQ(rules[1].rule.rawValue(), "DOMAIN-REGEX,^a: b$,DIRECT");
  EXPECT_EQ(rules[2].line, 7);
  EXPECT_EQ(rules[2].rule.rawValue(), "DOMAIN,a#b,DIRECT");

  try {
    decodeRuleList("- DOMAIN,a,DIRECT\n\n-\n", {});
    FAIL();
  } catch (const RuleLineException& e) {
    EXPECT_EQ(e.line(), 3);
  }
  EXPECT_THROW(decodeRuleList("FOO,bar,PROXY", {}), RuleLineException);
}

TEST(RuleList, IdentifierPool) {
  Rule a = Rule::parse("DOMAIN,x,DIRECT", 1), b = Rule::parse("DOMAIN,x,DIRECT", 2),
       c = Rule::parse("MATCH,G", 3);
  auto decoded = decodeRuleList(
      "- DOMAIN,x,DIRECT\n- DOMAIN,x,DIRECT\n- DOMAIN,x,DIRECT\n- MATCH,G\n", {a, b, c});
  ASSERT_EQ(decoded.size(), 4u);
  EXPECT_EQ(decoded[0].rule.id, 1);
  EXPECT_EQ(decoded[1].rule.id, 2);
  EXPECT_NE(decoded[2].rule.id, 1);
  EXPECT_NE(decoded[2].rule.id, 2);
  EXPECT_EQ(decoded[3].rule.id, 3);
}

TEST(RuleList, EncodeRoundTripsAndCannotInjectARule) {
  std::vector<Rule> rules{
      Rule::parse("DOMAIN,a,DIRECT", 1), Rule::parse("DOMAIN-REGEX,^x: y$,DIRECT", 2),
      Rule::parse("DOMAIN,a.com,G:", 3), Rule::parse("DOMAIN,it's,DIRECT #x", 4)};
  Rule hostile = Rule::init();
  hostile.id = 5;
  hostile.content = "x.com";
  hostile.ruleTarget = "G\n- MATCH";  // a group name from a subscription
  rules.push_back(hostile);
  std::string text = encodeRuleList(rules);
  auto back = decodeRuleList(text, rules);
  ASSERT_EQ(back.size(), rules.size()) << text;
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(back[i].rule.rawValue(), rules[i].rawValue()) << text;
    EXPECT_EQ(back[i].rule.id, rules[i].id);
  }
  EXPECT_EQ(encodeRuleList({}), "");
  EXPECT_EQ(encodeRuleList({rules[2]}), "- 'DOMAIN,a.com,G:'\n");
}

}  // namespace
}  // namespace tw
