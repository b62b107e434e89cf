/*
 * Builds profile states by hand, runs makeRealProfile over them and checks the YAML, digest and
 * counts that come back, with the script step and the rule list builder tested beside it. The
 * makeRealProfile cases share baseState() and change only the fields they are about, so an edit
 * there reaches the golden files as well as the small tables. The three golden cases differ in
 * what feeds the state: withBase set, a rawConfig already passed through scriptConfig, or
 * builtInClient with groups, rules and providers placed in the state. Failures are expected as
 * MessageException with an exact text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/message_exception.h"
#include "common/profile/make_real_profile.h"
#include "common/profile/profile_rules.h"
#include "common/profile/script_config.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

// Golden files are read and rewritten through this one path, so an update lands on the file the
// next run compares with.
std::string dataPath(const std::string& name) {
  return std::string(TW_TEST_DATA_DIR) + "/profile/" + name;
}

// A file that cannot be opened yields an empty string, not an error, so a missing golden file
// appears as a mismatch against empty text. Binary mode keeps line endings as they are, which
// makes the comparison byte for byte.
std::string readFile(const std::string& name) {
  std::ifstream in(dataPath(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// TW_UPDATE_GOLDEN=1 rewrites the expected files; review the diff before keeping it.
void expectGolden(const std::string& name, const std::string& actual) {
  // Only the presence of the variable counts, so an empty value also rewrites. The comparison is
  // then skipped and this step cannot fail.
  if (std::getenv("TW_UPDATE_GOLDEN")) {
    std::ofstream(dataPath(name), std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(readFile(name), actual) << "golden " << name;
}

// Covers rules made of action, content and target. A RULE_SET rule also needs its ruleProvider set
// afterwards, as the client case does.
Rule rule(RuleAction action, std::string content, std::string target) {
  Rule r;
  r.ruleAction = action;
  r.content = std::move(content);
  r.ruleTarget = std::move(target);
  return r;
}

// A patch and overrides that exercise every section the processing writes.
MakeRealProfileState baseState() {
  MakeRealProfileState s;
  s.profilesPath = "/data/profiles";
  s.profileId = 42;
  PatchClashConfig& p = s.realPatchConfig;
  p.mixedPort = 7890;
  p.socksPort = 7891;
  p.mode = Mode::rule;
  p.allowLan = true;  // must still come out false
  p.logLevel = LogLevel::info;
  p.interfaceNameMode = InterfaceNameMode::custom;
  p.interfaceName = "utun9";
  p.externalController = ExternalControllerStatus::open;
  p.secret = "s3cret";
  // With no user agent stored here, defaultUA further down is the one that goes out.
  p.globalUa = std::nullopt;
  p.hosts.set("a.lan", "10.0.0.1, 10.0.0.2");
  p.hosts.set("router.lan", "192.168.1.254");
  p.generalOverrideKeys.insert(GeneralOverrideKey::testUrl);
  p.generalOverrideKeys.insert(GeneralOverrideKey::ipv6);
  p.generalOverrideKeys.insert(GeneralOverrideKey::unifiedDelay);
  p.tun.enable = true;
  p.tun.stack = TunStack::mixed;
  // Fallback, and nameserver below, are marked as overridden while their lists stay empty. The
  // client case runs the same empty overrides with keepEmptyDnsOverrides turned off.
  s.overrides.dns.fallback = {};
  s.overrides.dns.fallbackFilter.geoipCode = "CN";
  s.overrides.dnsOverrideKeys.insert(DnsOverrideKey::fallback);
  s.overrides.dnsOverrideKeys.insert(DnsOverrideKey::fallbackFilterGeoipCode);
  s.overrides.dnsOverrideKeys.insert(DnsOverrideKey::nameserver);
  s.overrides.dns.nameserver = {};
  s.overrides.tun.mtu = 1500;
  s.overrides.tun.routeAddress = {};
  s.overrides.tunOverrideKeys.insert(TunOverrideKey::mtu);
  s.overrides.tunOverrideKeys.insert(TunOverrideKey::routeAddress);
  s.overrides.sniffer.enable = true;
  // withSniff hands back a sniffer, so its result has to be assigned. Enable is set before the
  // call so that it belongs to the object the call starts from.
  s.overrides.sniffer = s.overrides.sniffer.withSniff(SnifferOverrideKey::sniffTls,
                                                      SnifferConfig{{"443", "8443"}, {}});
  s.overrides.snifferOverrideKeys.insert(SnifferOverrideKey::enable);
  s.overrides.snifferOverrideKeys.insert(SnifferOverrideKey::sniffTls);
  s.overrides.ntp.enable = true;
  s.overrides.ntpOverrideKeys.insert(NtpOverrideKey::enable);
  // The port is marked as overridden without being set here, so the key refers to the default of
  // the ntp settings.
  s.overrides.ntpOverrideKeys.insert(NtpOverrideKey::port);
  s.bypassPrivateRoute = true;
  s.appendSystemDns = true;
  s.defaultUA = "Tarnwick/1.0";
  s.authentication = {"user:pa ss"};
  return s;
}

TEST(MakeRealProfile, FileRoadWritesOnlyTheOverlay) {
  MakeRealProfileState s = baseState();
  s.withBase = true;
  s.rawConfig = loadYaml(readFile("file_base_in.yaml"));
  // The second rule's content holds a line break followed by text that YAML would read as another
  // list item, MATCH,DIRECT. It has to stay inside its own rule.
  s.addedRules = {rule(RuleAction::DOMAIN_SUFFIX, "ads.example", "REJECT"),
                  rule(RuleAction::DOMAIN, "evil\n- MATCH,DIRECT", "DIRECT")};
  s.matchTarget = "  Proxy ";
  MakeRealProfileResult r = makeRealProfile(s);
  expectGolden("file_base_out.yaml", r.yaml);
  // The 3 is made up of the two added rules and the one line for the match target.
  EXPECT_EQ(r.counts, (ProfileCounts{0, 0, 3}));
  // A second run over the same state must give the same digest, so the result may not depend on
  // anything but the state.
  EXPECT_EQ(r.md5, makeRealProfile(s).md5);
}

TEST(MakeRealProfile, ScriptRoadMergesTheScriptResult) {
  MakeRealProfileState s = baseState();
  s.realPatchConfig.interfaceNameMode = InterfaceNameMode::follow;
  s.realPatchConfig.globalUa = "curl/8";
  s.authentication.clear();
  // Plays the script engine: it receives the profile as JSON and returns a changed copy. The
  // expectations inside it also pin what a script is handed, namely its own source text and a
  // configuration with its proxy-providers.
  const ScriptEvaluator evaluate = [](const std::string& script, const Json& config) {
    EXPECT_EQ(script, "main");
    EXPECT_TRUE(config.contains("proxy-providers"));
    Json out = config;
    // Inserting before begin() needs an existing array, so script_in.yaml has to carry a rules
    // list.
    out["rules"].insert(out["rules"].begin(), "DOMAIN,from.script,DIRECT");
    out["proxies"].push_back({{"name", "x: y\n- {name: injected}"}, {"type", "direct"}});
    return out;
  };
  // The script runs before makeRealProfile, so its extra rule and proxy are part of the raw
  // configuration by the time the overrides and added rules are applied.
  s.rawConfig = scriptConfig(loadYaml(readFile("script_in.yaml")), "main", evaluate);
  s.addedRules = {rule(RuleAction::IP_CIDR, "1.1.1.1/32", "DIRECT")};
  MakeRealProfileResult r = makeRealProfile(s);
  expectGolden("script_out.yaml", r.yaml);
  EXPECT_EQ(r.counts, (ProfileCounts{1, 2, 4}));
  // Nothing a name carries turns into a key or an item of its own.
  YamlValue back = loadYaml(r.yaml);
  // Written bare, the line break in the script's proxy name would start a third list item; read
  // back, there must be two.
  EXPECT_EQ(back.find("proxies")->asList()->size(), 2u);
}

TEST(MakeRealProfile, ClientRoadBuildsGroupsRulesAndProviders) {
  MakeRealProfileState s = baseState();
  s.builtInClient = true;
  s.keepEmptyDnsOverrides = false;
  s.bypassPrivateRoute = false;
  s.appendSystemDns = false;
  s.realPatchConfig.interfaceNameMode = InterfaceNameMode::clear;
  s.rawConfig = loadYaml(readFile("client_in.yaml"));
  ProxyGroup g;
  g.name = "Auto";
  g.type = GroupType::URLTest;
  g.proxies = std::vector<std::string>{"US 01", "HK 01"};
  g.use = std::vector<std::string>{"Friends"};
  g.url = "https://cp.example/generate_204";
  g.interval = 300;
  s.proxyGroups = {g};
  Rule set = rule(RuleAction::RULE_SET, "", "Auto");
  // A RULE_SET rule names its list through ruleProvider and leaves content empty. The name has to
  // match a key of injectedRuleProviders, just as "Friends" in the group's use list matches one of
  // injectedProxyProviders.
  set.ruleProvider = "ads";
  s.rules = {rule(RuleAction::GEOIP, "CN", "DIRECT"), set, rule(RuleAction::MATCH, "", "Auto")};
  s.injectedProxyProviders = {{"Friends", {{"type", "file"}, {"path", "/data/profiles/7.yaml"}}}};
  s.injectedRuleProviders = {{"ads",
                              {{"type", "file"},
                               {"path", "/data/providers/rules/x.mrs"},
                               {"behavior", "domain"},
                               {"format", "mrs"}}}};
  MakeRealProfileResult r = makeRealProfile(s);
  expectGolden("client_out.yaml", r.yaml);
  // The 1 and the 3 are the group and the rules placed in the state above.
  EXPECT_EQ(r.counts, (ProfileCounts{1, 2, 3}));
}

// The profile always says en0. Clear writes an empty name, follow keeps en0 and custom writes
// utun9 from baseState().
TEST(MakeRealProfile, InterfaceNameByMode) {
  struct Case {
    InterfaceNameMode mode;
    std::optional<std::string> written;
  } cases[] = {{InterfaceNameMode::clear, ""},
               {InterfaceNameMode::follow, "en0"},
               {InterfaceNameMode::custom, "utun9"}};
  for (const auto& c : cases) {
    MakeRealProfileState s = baseState();
    s.rawConfig = loadYaml("interface-name: en0\n");
    s.realPatchConfig.interfaceNameMode = c.mode;
    YamlValue out = loadYaml(makeRealProfile(s).yaml);
    // Clear must still write the key, with an empty string as its value. The assertion also guards
    // the dereference that follows.
    ASSERT_TRUE(out.find("interface-name"));
    EXPECT_EQ(*out.find("interface-name")->asString(), *c.written);
    // The overlay leaves a followed name to the profile file.
    s.withBase = true;
    EXPECT_EQ(loadYaml(makeRealProfile(s).yaml).find("interface-name") != nullptr,
              c.mode != InterfaceNameMode::follow);
  }
}

// Surrounding blanks are trimmed and line breaks inside are removed, while an inner space stays:
// "curl/8\r\nX-Injected: 1" becomes "curl/8X-Injected: 1", a single line. A value of nothing but
// blanks counts as unset and falls back to defaultUA.
TEST(MakeRealProfile, TheGlobalUserAgentIsOneHeaderLine) {
  struct Case {
    std::optional<std::string> stored;
    std::string sent;
  };
  for (const Case& k : std::vector<Case>{{std::nullopt, "Tarnwick/1.0"},
                                         {"  curl/8 ", "curl/8"},
                                         {"curl/8\r\nX-Injected: 1", "curl/8X-Injected: 1"},
                                         {"\t\n ", "Tarnwick/1.0"}}) {
    MakeRealProfileState s = baseState();
    s.withBase = true;
    s.rawConfig = loadYaml(readFile("file_base_in.yaml"));
    s.realPatchConfig.globalUa = k.stored;
    const YamlValue out = loadYaml(makeRealProfile(s).yaml);
    EXPECT_EQ(yamlToJson(out)["global-ua"], Json(k.sent)) << k.sent;
  }
}

TEST(MakeRealProfile, DigestFollowsTheInput) {
  MakeRealProfileState s = baseState();
  s.rawConfig = loadYaml(readFile("script_in.yaml"));
  const std::string first = makeRealProfile(s).md5;
  // An MD5 digest is 16 bytes, hence 32 hex characters.
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first, makeRealProfile(s).md5);
  // The raw configuration stays the same and only a patch value moves, from 7890 to 7900, so the
  // digest has to cover the overrides as well as the profile.
  s.realPatchConfig.mixedPort = 7900;
  EXPECT_NE(first, makeRealProfile(s).md5);
}

// The root must be a map and the three sections must be lists; a map, a text and a number each
// stand in for a list once. The message names the offending section by its key.
TEST(MakeRealProfile, BrokenProfilesFailClearly) {
  struct Case {
    const char* yaml;
    const char* error;
  } cases[] = {{"- a\n- b\n", "Profile configuration is not a map"},
               {"rules: {a: 1}\n", "Profile section \"rules\" must be a list"},
               {"proxies: text\n", "Profile section \"proxies\" must be a list"},
               {"proxy-groups: 3\n", "Profile section \"proxy-groups\" must be a list"}};
  for (const auto& c : cases) {
    MakeRealProfileState s = baseState();
    s.rawConfig = loadYaml(c.yaml);
    try {
      makeRealProfile(s);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << c.yaml;
    } catch (const MessageException& e) {
      EXPECT_EQ(e.message(), c.error);
    }
  }
}

TEST(MakeRealProfile, ScriptMustReturnAMap) {
  // An empty array is valid JSON but no map, so the refusal depends on the type of the result and
  // not on a failing script.
  const ScriptEvaluator toList = [](const std::string&, const Json&) { return Json::array(); };
  try {
    scriptConfig(YamlMap{}, "x", toList);
    ADD_FAILURE();
  } catch (const MessageException& e) {
    EXPECT_EQ(e.message(), "script did not return a configuration object");
  }
}

// Only a line's first field decides whether it is a match line, with blanks around it ignored:
// "MATCH , Old" goes, "DOMAIN,MATCHES,x" stays. The new line is put at the end wherever the old
// one stood. A blank or absent target leaves the list as it was.
TEST(ProfileRules, MatchTargetReplacesTheProfilesMatchLines) {
  struct Case {
    std::vector<std::string> lines;
    std::optional<std::string> target;
    std::vector<std::string> out;
  } cases[] = {
      {{"DOMAIN,a,DIRECT", "MATCH,Old"}, "New", {"DOMAIN,a,DIRECT", "MATCH,New"}},
      {{"DOMAIN,a,DIRECT", "MATCH,Old"}, "  ", {"DOMAIN,a,DIRECT", "MATCH,Old"}},
      {{"MATCH , Old", "DOMAIN,MATCHES,x"}, "T", {"DOMAIN,MATCHES,x", "MATCH,T"}},
      {{}, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    YamlList in(c.lines.begin(), c.lines.end());
    // No added rules are passed, so the output depends on the profile's lines and the target
    // alone.
    YamlList out = buildRuleList({}, std::move(in), c.target);
    EXPECT_EQ(out, YamlList(c.out.begin(), c.out.end()));
  }
}

// The task form runs on the worker and hands back the same result, or the error, through its
// future.
TEST(MakeRealProfileTask, SameResultOffTheCallerAndErrorsInTheFuture) {
  async::VirtualScheduler scheduler;
  MakeRealProfileState s = baseState();
  s.rawConfig = loadYaml("proxies: []\nrules:\n  - MATCH,DIRECT\n");
  const MakeRealProfileResult direct = makeRealProfile(s);
  auto made = makeRealProfileTask(s);
  // Drives the queued work to its end without real waiting. Readiness is asserted before value()
  // is called.
  scheduler.runUntilIdle();
  ASSERT_TRUE(made.isReady());
  EXPECT_EQ(made.value().yaml, direct.yaml);
  EXPECT_EQ(made.value().md5, direct.md5);

  // The state is reused only after the first task has finished and its result was compared.
  s.rawConfig = loadYaml("- not a map\n");
  auto broken = makeRealProfileTask(s);
  scheduler.runUntilIdle();
  // A failed task also counts as ready; its error comes out when value() is called.
  ASSERT_TRUE(broken.isReady());
  try {
    broken.value();
    ADD_FAILURE() << "a broken profile must fail";
  } catch (const MessageException& e) {
    EXPECT_EQ(e.message(), "Profile configuration is not a map");
  }
}

}  // namespace
}  // namespace tw
