// Loading, merging and checking configurations in the stand-in core.

#include <gtest/gtest.h>

#include "base/md5.h"
#include "config_loader.h"
#include "standin_core_fixture.h"

namespace standin::test {
namespace {

using ConfigMethods = StandinCore;

// Covers the different ways an overlay is laid on: an ordinary key replaces the base's whole
// value, providers merge name by name, and rules are joined, with special handling for MATCH.
TEST(MergeOverlay, LaysKeysRulesAndProvidersOverTheBase) {
  const Json base =
      Json::parse(R"({"mixed-port": 1, "mode": "rule", "dns": {"enable": true, "ipv6": true},
        "proxy-providers": {"a": {"type": "file", "path": "a.yaml"}, "b": {"type": "file", "path": "b.yaml"}},
        "rules": ["DOMAIN,x.com,DIRECT", "MATCH,DIRECT"]})");
  const Json overlay =
      Json::parse(R"({"mode": "global", "dns": {"enable": false}, "allow-lan": false,
        "proxy-providers": {"b": {"type": "http", "url": "http://h/b"}},
        "rules": ["DOMAIN,y.com,REJECT", "MATCH,Proxy"]})");
  const Json merged = mergeOverlay(base, overlay);
  std::vector<std::string> keys;
  for (const auto& [key, value] : merged.items()) keys.push_back(key);
  // A replaced key keeps the place it had in the base and a new one goes to the end. The order
  // isn't alphabetical, so this holds only with a JSON type that keeps insertion order.
  EXPECT_EQ(keys, (std::vector<std::string>{"mixed-port", "mode", "dns", "proxy-providers", "rules",
                                            "allow-lan"}));
  EXPECT_EQ(merged["mode"], "global");
  EXPECT_EQ(merged["dns"], Json::parse(R"({"enable": false})"));  // a whole section replaces
  // Provider a is only in the base and survives; b is in both, and the overlay's entry wins.
  EXPECT_EQ(merged["proxy-providers"]["a"]["type"], "file");
  EXPECT_EQ(merged["proxy-providers"]["b"]["type"], "http");
  // Overlay rules come first so that they are matched before the base's. Its MATCH can't go there,
  // since it would catch everything and hide the rules below; it moves to the end and takes the
  // place of the base's MATCH, so 2 + 2 rules give 3.
  EXPECT_EQ(merged["rules"],
            Json::parse(R"(["DOMAIN,y.com,REJECT", "DOMAIN,x.com,DIRECT", "MATCH,Proxy"])"));
  // Without a MATCH line in the overlay the base keeps its own.
  EXPECT_EQ(
      mergeOverlay(base, Json::parse(R"({"rules": ["DOMAIN,y.com,REJECT"]})"))["rules"].back(),
      "MATCH,DIRECT");
}

// Problems in the file come back as the text of a successful call, with an empty text for a valid
// file. Only an argument of the wrong kind makes the call itself fail.
TEST_F(ConfigMethods, ValidateConfigNamesTheProblem) {
  struct Case {
    const char* yaml;
    const char* expected;  // a piece of the error text; empty: valid
  };
  // Each text has one fault, so the expected piece can come only from that check. For example, /40
  // is out of range because an IPv4 prefix ends at 32, and groups A and B list each other, which
  // makes the loop. Missing sections are no fault: a lone mode line is valid.
  const Case cases[] = {
      {"proxies: []\nrules: [\"MATCH,DIRECT\"]\n", ""},
      {"mode: rule\n", ""},
      {"- a\n- b\n", "not a configuration map"},
      {"", "is empty"},
      {"key: [unclosed\n", "not valid YAML"},
      {"proxy-groups: [{name: G, type: select, proxies: [nobody]}]\n", "unknown proxy \"nobody\""},
      {"proxy-groups: [{name: A, type: select, proxies: [B]}, {name: B, type: select, proxies: "
       "[A]}]\n",
       "loop"},
      {"proxy-groups: [{name: G, type: magic, proxies: [DIRECT]}]\n", "unsupported type"},
      {"rules: [\"SOMETHING,x,DIRECT\"]\n", "unsupported rule type"},
      {"rules: [\"DOMAIN,x.com,Nowhere\"]\n", "unknown proxy \"Nowhere\""},
      {"rules: [\"DOMAIN,x.com\"]\n", "no target"},
      {"rules: [\"IP-CIDR,10.0.0.0/40,DIRECT\"]\n", "invalid address range"},
      {"rules: [\"RULE-SET,missing,DIRECT\"]\n", "unknown rule provider"},
      {"proxies: [{name: a, type: ss, server: s, port: 1, cipher: aes-128-gcm, password: p},"
       " {name: a, type: ss, server: s, port: 2, cipher: aes-128-gcm, password: p}]\n",
       "used twice"},
      {"proxies: [{name: DIRECT, type: direct}]\n", "reserved"},
      {"proxies: [{name: a, type: ss, server: s, port: 0, cipher: aes-128-gcm, password: p}]\n",
       "port"},
      {"mode: sideways\n", "unsupported mode"},
      {"proxy-providers: {p: {type: http}}\n", ""},
      // Rule types the client's rule editor offers.
      {"rules: [\"PROCESS-NAME-WILDCARD,chrom*,DIRECT\"]\n", ""},
      {"rules: [\"PROCESS-PATH-WILDCARD,/usr/bin/*,DIRECT\"]\n", ""},
      {"rules: [\"REMATCH-NAME,^hk-.*,DIRECT\"]\n", ""},
  };
  for (const auto& c : cases) {
    const std::string path = write("check.yaml", c.yaml);
    const std::string error = call("validateConfig", path).get<std::string>();
    // Searching for an empty string succeeds in any text, so valid cases need an exact comparison
    // or every error would pass.
    if (std::string(c.expected).empty())
      EXPECT_EQ(error, "") << c.yaml;
    else
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.yaml << " -> " << error;
  }
  EXPECT_NE(call("validateConfig", (home / "absent.yaml").string())
                .get<std::string>()
                .find("cannot read"),
            std::string::npos);
  EXPECT_EQ(failure("validateConfig", 5), "invalid_arguments");
}

TEST_F(ConfigMethods, ProfileBaseCountsAndDropsTheRules) {
  // The rules are taken out of the config, and what remains of them is their count and the MATCH
  // lines. The 5 includes the MATCH line.
  const Json base = call("getProfileBase", fixture("profile.yaml"));
  EXPECT_FALSE(base["config"].contains("rules"));
  EXPECT_EQ(base["config"]["mixed-port"], 7890);
  EXPECT_EQ(base["proxies"], 3);
  EXPECT_EQ(base["proxy-groups"], 3);
  EXPECT_EQ(base["rules"], 5);
  EXPECT_EQ(base["match-rules"], Json::array({"MATCH,Proxy"}));
  // Opened as binary because the digest is taken over the file's exact bytes; translated line ends
  // would change it.
  std::ifstream in(fixture("profile.yaml"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(base["digest"], tw::toMd5(bytes));

  const Json config = call("getConfig", fixture("profile.yaml"));
  // getConfig returns the rules under the key "rule", not "rules" as in the file.
  EXPECT_EQ(config["rule"].size(), 5u);
  EXPECT_FALSE(config.contains("rules"));
  // Unlike validateConfig, which reports an unreadable file as text, this call fails with an error
  // code.
  EXPECT_EQ(failure("getConfig", (home / "absent.yaml").string()), "config_invalid");

  const Json outbounds = call("getProfileOutbounds", fixture("profile.yaml"));
  EXPECT_EQ(outbounds["proxies"].size(), 3u);
  EXPECT_FALSE(outbounds.contains("rules"));
}

TEST_F(ConfigMethods, SetupLaysTheOverlayAndBuildProfileShowsTheMerge) {
  EXPECT_EQ(setup("mode: global\nrules:\n  - DOMAIN,extra.com,REJECT\n  - MATCH,DIRECT\n"), "");
  {
    // The running configuration is read under its mutex, and the block releases it before the next
    // call into the core.
    std::lock_guard lock(state.mutex);
    EXPECT_TRUE(state.loaded);
    EXPECT_EQ(state.running.mode(), "global");
    EXPECT_EQ(state.running.rules().front().payload, "extra.com");
    EXPECT_EQ(state.running.rules().back().target, "DIRECT");
    // The profile has 5 rules and the overlay 2; its MATCH replaces the profile's, so 5 + 2 - 1 =
    // 6.
    EXPECT_EQ(state.running.rules().size(), 6u);  // one added, the base's MATCH replaced
  }
  // The result is the path of a file holding the merged YAML, not the YAML itself, so the test
  // opens it. It must show both the overlay's mode and a proxy from the profile.
  const std::string spill =
      call("buildProfile", Json{{"path", fixture("profile.yaml")}, {"overlay", "mode: direct\n"}})
          .get<std::string>();
  std::ifstream in(spill);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("mode: direct"), std::string::npos);
  EXPECT_NE(text.find("hk-1"), std::string::npos);
}

// Two setups fail after a good one: the first overlay names an unknown target, the second base
// file doesn't exist. The 5 rules and the first payload must still be those of the good setup, so
// nothing may be replaced before the new configuration has passed its checks.
TEST_F(ConfigMethods, AFailedSetupKeepsTheRunningConfiguration) {
  ASSERT_EQ(setup(), "");
  EXPECT_NE(setup("rules: [\"DOMAIN,x.com,Ghost\"]\n"), "");
  const std::string noFile =
      call("setupConfig",
           Json{{"selected-map", Json::object()},
                {"base", {{"path", (home / "none.yaml").string()}, {"overlay", ""}}}})
          .get<std::string>();
  EXPECT_NE(noFile.find("cannot read"), std::string::npos);
  std::lock_guard lock(state.mutex);
  EXPECT_EQ(state.running.rules().size(), 5u);
  EXPECT_EQ(state.running.rules().front().payload, "example.org");
}

TEST_F(ConfigMethods, SetupWithoutABaseReadsConfigYamlInTheHome) {
  write("config.yaml", "mode: direct\nproxies: []\n");
  // With no "base" in the arguments, setupConfig falls back to config.yaml in the home directory.
  EXPECT_EQ(
      call("setupConfig", Json{{"selected-map", Json::object()}, {"test-url", "http://t/204"}}),
      "");
  std::lock_guard lock(state.mutex);
  EXPECT_EQ(state.running.mode(), "direct");
  EXPECT_EQ(state.defaultTestUrl, "http://t/204");
}

TEST_F(ConfigMethods, AnEmptyConfigYamlRunsEverySettingAtItsDefault) {
  // What the client writes while it runs no profile.
  for (const char* text : {"", "\n  \n"}) {
    write("config.yaml", text);
    // validateConfig reports an empty file as an error, but setupConfig has to accept one here.
    // Both a file of no bytes and one of only blanks are tried.
    EXPECT_EQ(call("setupConfig", Json{{"selected-map", Json::object()}}), "")
        << '"' << text << '"';
    // Taken anew in each round and released at its end, before the next setupConfig call.
    std::lock_guard lock(state.mutex);
    EXPECT_TRUE(state.running.rules().empty());
  }
}

TEST_F(ConfigMethods, UpdateConfigChangesTheLiveSettings) {
  ASSERT_EQ(setup(), "");
  // Only the keys given are changed. An empty array is a value and is accepted, whereas null
  // stands for no change and must not be stored as a key.
  EXPECT_EQ(call("updateConfig", Json{{"mode", "direct"},
                                      {"log-level", "debug"},
                                      {"ipv6", nullptr},
                                      {"authentication", Json::array()}}),
            "");
  {
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.running.mode(), "direct");
    EXPECT_EQ(state.running.config()["log-level"], "debug");
    EXPECT_FALSE(state.running.config().contains("ipv6"));  // null means: leave it
  }
  // A bad value is reported as text in the result, as in setup, rather than as a failed call.
  EXPECT_NE(call("updateConfig", Json{{"mode", "sideways"}}).get<std::string>(), "");
}

TEST_F(ConfigMethods, ConvertProxiesReadsShareLinksAndProxyLists) {
  // The second line is no link and is skipped without spoiling the first. The name T1 comes from
  // the part after the #.
  const std::string links =
      write("links.txt", "trojan://secret@t.example.com:443#T1\nnot a link\n");
  const Json proxies = call("convertProxies", links);
  ASSERT_EQ(proxies.size(), 1u);
  EXPECT_EQ(proxies[0]["name"], "T1");
  // Input with nothing usable gives an empty array, not an error.
  EXPECT_EQ(call("convertProxies", write("nothing.txt", "just words\n")), Json::array());
  // The same method also takes a YAML profile and returns the proxies it lists.
  EXPECT_EQ(call("convertProxies", fixture("profile.yaml")).size(), 3u);
}

}  // namespace
}  // namespace standin::test
