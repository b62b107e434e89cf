// Subscriptions of real-world shape and with hostile names go through the processing and come
// out as YAML the core reads back to the same proxies, groups and rules.
#include <gtest/gtest.h>

#include "base/md5.h"
#include "common/profile/make_real_profile.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {
namespace {

// Names that a careless writer turns into another type, another key or another document.
const std::vector<std::string>& trickyNames() {
  // Written without quotes, many of these change meaning: 0755 and 0b101 can be read as numbers,
  // yes and null as a boolean and a null, "a: b" as a map. The 999 single quotes would double to
  // 1998 inside a single-quoted scalar. The byte order mark stands in a literal of its own because
  // the b of "bom" is a hex digit and would otherwise be taken into the \xbf escape.
  static const std::vector<std::string> names{
      "🇭🇰 香港 01 | 1.5x",
      "日本 東京 #2",
      "2024-01-02 10:00:00",
      "2024-01-02T10:00:00Z",
      "0755",
      "0b101",
      "1_000",
      "-0x10",
      "yes",
      "null",
      "... end",
      "--- start",
      "a: b",
      "- item",
      "'quoted'",
      "\"double\"",
      "tab\tinside",
      "line\nbreak",
      "\xef\xbb\xbf"
      "bom",
      std::string(999, '\''),
      "emoji 🎉🚀✨ and ✈️ with ZWJ 👨‍👩‍👧",
  };
  return names;
}

// Each name goes into three places: a proxy's name, a group member and the tail of a rule. The
// text comes from writeYaml, so a name passes through the writer and the reader twice before it is
// compared.
std::string subscriptionWith(const std::vector<std::string>& names) {
  YamlList proxies, members, rules;
  for (const auto& n : names) {
    YamlMap p;
    p.set("name", YamlValue(n));
    p.set("type", YamlValue("ss"));
    p.set("server", YamlValue("s.example"));
    p.set("port", YamlValue(int64_t(443)));
    proxies.emplace_back(std::move(p));
    members.emplace_back(n);
    rules.emplace_back("DOMAIN-SUFFIX,example.com," + n);
  }
  YamlMap group;
  group.set("name", YamlValue("选择 🚀"));
  group.set("type", YamlValue("select"));
  group.set("proxies", YamlValue(std::move(members)));
  YamlMap config;
  config.set("proxies", YamlValue(std::move(proxies)));
  config.set("proxy-groups", YamlValue(YamlList{YamlValue(std::move(group))}));
  config.set("rules", YamlValue(std::move(rules)));
  return writeYaml(YamlValue(std::move(config)));
}

// Sets only an id, a user agent and the parsed text. No override keys are added, so differences in
// the output come from the subscription or from defaults.
MakeRealProfileState stateFor(std::string_view text) {
  MakeRealProfileState s;
  s.profileId = 7;
  s.defaultUA = "Tarnwick/1.0";
  s.rawConfig = loadYaml(text);
  return s;
}

TEST(ProfileYamlShapes, HostileNamesComeOutAsTheSameNames) {
  const auto& names = trickyNames();
  MakeRealProfileResult r = makeRealProfile(stateFor(subscriptionWith(names)));
  // The digest belongs to exactly the text returned, so nothing may change that text after it was
  // taken.
  EXPECT_EQ(r.md5, toMd5(r.yaml));
  YamlValue out = loadYaml(r.yaml);
  // These are references into out, which has to stay alive and unchanged while they are used.
  const YamlList& proxies = *out.find("proxies")->asList();
  const YamlList& members = *out.find("proxy-groups")->asList()->at(0).find("proxies")->asList();
  const YamlList& rules = *out.find("rules")->asList();
  // The loop indexes all three lists by the position of the name, so a wrong size has to stop the
  // test first.
  ASSERT_EQ(proxies.size(), names.size());
  ASSERT_EQ(members.size(), names.size());
  ASSERT_EQ(rules.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(i);
    // Comparing whole values checks the type too: 0755 read back as the number 493 would not equal
    // the string.
    EXPECT_EQ(*proxies[i].find("name"), YamlValue(names[i]));
    EXPECT_EQ(members[i], YamlValue(names[i]));
    EXPECT_EQ(rules[i], YamlValue("DOMAIN-SUFFIX,example.com," + names[i]));
  }
}

// Holds what must be found after processing. Members are listed for the first group only, so later
// groups are parsed but not compared.
struct Shape {
  const char* name;
  const char* text;
  std::vector<std::string> proxyNames;
  std::vector<std::string> firstGroupMembers;
};

// The first shape pulls shared fields into flow maps with merge keys, and its second proxy
// replaces the merged port. The second shape anchors a member list in one group and reuses it in
// the next, and writes its interval with a leading zero.
const Shape kShapes[] = {
    {"merge keys in flow maps",
     "x-base: &b {type: ss, server: s.example, port: 443, cipher: aes-128-gcm, password: p}\n"
     "proxies:\n"
     "  - {<<: *b, name: 🇭🇰 香港 01}\n"
     "  - {<<: *b, name: \"🇯🇵 日本 02\", port: 8443}\n"
     "proxy-groups:\n"
     "  - {name: 🚀 节点选择, type: select, proxies: [🇭🇰 香港 01, \"🇯🇵 日本 02\", DIRECT]}\n"
     "rules:\n  - MATCH,🚀 节点选择\n",
     {"🇭🇰 香港 01", "🇯🇵 日本 02"},
     {"🇭🇰 香港 01", "🇯🇵 日本 02", "DIRECT"}},
    {"one anchored member list for several groups",
     "proxies:\n  - {name: 한국 01, type: ss, server: k.example, port: 1, cipher: none, "
     "password: x}\n"
     "proxy-groups:\n"
     "  - name: 自动\n    type: url-test\n    url: https://cp.example/generate_204\n"
     "    interval: 0300\n    proxies: &members [한국 01, DIRECT]\n"
     "  - {name: 手动, type: select, proxies: *members}\n"
     "rules: []\n",
     {"한국 01"},
     {"한국 01", "DIRECT"}},
};

TEST(ProfileYamlShapes, RealWorldShapesKeepTheirProxiesAndGroups) {
  for (const auto& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    MakeRealProfileResult r = makeRealProfile(stateFor(shape.text));
    YamlValue out = loadYaml(r.yaml);
    const YamlList& proxies = *out.find("proxies")->asList();
    // Has to stop the test on a mismatch, because the loop below indexes proxyNames by the proxies
    // found.
    ASSERT_EQ(proxies.size(), shape.proxyNames.size());
    for (size_t i = 0; i < proxies.size(); ++i)
      EXPECT_EQ(*proxies[i].find("name"), YamlValue(shape.proxyNames[i]));
    const YamlValue& group = out.find("proxy-groups")->asList()->front();
    YamlList want;
    for (const auto& m : shape.firstGroupMembers) want.emplace_back(m);
    EXPECT_EQ(*group.find("proxies"), YamlValue(want));
    EXPECT_EQ(r.counts.proxies, static_cast<int64_t>(shape.proxyNames.size()));
    // Writing what was read gives the same text: the output is stable under a second pass.
    EXPECT_EQ(writeYaml(out), r.yaml);
  }
  // Merged keys are real keys of the proxy, and the explicit one wins.
  YamlValue merged = loadYaml(makeRealProfile(stateFor(kShapes[0].text)).yaml);
  // The second proxy merges port 443 and the cipher from the anchored map but states port 8443
  // itself, so one key shows the override and the other the merge.
  const YamlValue& second = merged.find("proxies")->asList()->at(1);
  EXPECT_EQ(*second.find("port"), YamlValue(int64_t(8443)));
  EXPECT_EQ(*second.find("cipher"), YamlValue("aes-128-gcm"));
  // 0300 is octal to the core: 192 seconds.
  YamlValue shared = loadYaml(makeRealProfile(stateFor(kShapes[1].text)).yaml);
  EXPECT_EQ(*shared.find("proxy-groups")->asList()->front().find("interval"),
            YamlValue(int64_t(192)));
}

TEST(ProfileYamlShapes, ABrokenSubscriptionFailsWithTheLineOfItsFault) {
  try {
    loadYaml("proxies:\n  - name: a\n    type: ss\n    name: b\n");
    FAIL() << "a duplicate key was taken";
  } catch (const YamlException& e) {
    EXPECT_STREQ(e.what(), "line 4: mapping key \"name\" already defined at line 2");
  }
}

}  // namespace
}  // namespace tw
