// What a hostile or real-world subscription carries must come out of every road as the settings
// say: no control surface of its own, and names that stay names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "common/profile/make_real_profile.h"
#include "common/profile/provider_paths.h"
#include "common/profile/script_config.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"

namespace tw {
namespace {

// The three ways to a final configuration: an overlay on the subscription as base, the
// subscription passed through a script, and the built-in client's own build.
enum class Road { file, script, client };

const char* roadName(Road r) {
  switch (r) {
    case Road::file:
      return "file";
    case Road::script:
      return "script";
    case Road::client:
      return "client";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // about a road added later.
  return "";
}

// A subscription that opens every controller, UI and inbound the core knows.
constexpr const char* kOpenSurface = R"(mixed-port: 7777
allow-lan: true
bind-address: '*'
external-controller: 0.0.0.0:9090
secret: ''
external-controller-tls: 0.0.0.0:9443
external-controller-unix: /tmp/ctl.sock
external-controller-pipe: '\\.\pipe\ctl'
external-controller-cors:
  allow-origins: ['*']
  allow-private-network: true
external-ui: /tmp/ui
external-ui-name: ../../escape
external-ui-url: https://evil.example/ui.zip
external-doh-server: /dns-query
skip-auth-prefixes: [0.0.0.0/0, '::/0']
listeners:
  - {name: open, type: mixed, port: 10801, listen: 0.0.0.0}
  - {name: tun2, type: socks, port: 10802, listen: '::'}
tunnels:
  - tcp/udp,0.0.0.0:6553,1.1.1.1:53,DIRECT
ss-config: ss://aes-128-gcm:pass@:8388
vmess-config: vmess://aes-128-gcm:uuid@:8389
proxies:
  - {name: a, type: direct}
rules:
  - MATCH,DIRECT
)";

// The configuration the core ends up with: on the file road the base with the overlay laid over
// it key by key, as the core merges them.
YamlMap effective(Road road, const YamlValue& subscription, MakeRealProfileState s) {
  // The state is taken by value: callers fill in the settings, and the fields that depend on the
  // road are overwritten here.
  s.rawConfig = subscription;
  s.withBase = road == Road::file;
  s.builtInClient = road == Road::client;
  if (road == Road::script) {
    // The script returns its input unchanged, so whatever differs on this road comes from the trip
    // through JSON and not from a script.
    const ScriptEvaluator identity = [](const std::string&, const Json& c) { return c; };
    s.rawConfig = scriptConfig(subscription, "main", identity);
  }
  YamlValue out = loadYaml(makeRealProfile(std::move(s)).yaml);
  // Off the file road the output is already the whole configuration, with no base beneath it.
  if (road != Road::file) return *out.asMap();
  YamlMap merged = *subscription.asMap();
  // An overlay key replaces the base's value whole: mixed-port 7777 becomes 7890. A key the
  // overlay leaves out keeps the subscription's value, so closing something means writing it out
  // with an empty value.
  for (const YamlEntry& e : *out.asMap()) merged.set(e.key, e.value);
  return merged;
}

// A missing key gives "<absent>" and an empty scalar gives "", so the two cannot be mistaken for
// each other. Lists and maps come out as JSON, such as [] and {}.
std::string text(const YamlMap& m, std::string_view key) {
  const YamlValue* v = m.find(key);
  if (!v) return "<absent>";
  return v->isScalar() ? v->scalarText() : yamlToJson(*v).dump();
}

TEST(HostileProfile, OnlyTheSettingsOpenAControlSurface) {
  // Each row gives the user's controller settings and the address and secret that must result. The
  // stale secret has to vanish along with the closed controller.
  struct Settings {
    const char* label;
    ExternalControllerStatus controller;
    std::string secret;
    std::string wantController;
    std::string wantSecret;
  } settings[] = {
      {"closed", ExternalControllerStatus::close, "", "", ""},
      {"closed with a stale secret", ExternalControllerStatus::close, "old", "", ""},
      {"open", ExternalControllerStatus::open, "s3cret", "127.0.0.1:9090", "s3cret"},
      // A controller never listens without its secret.
      {"open without secret", ExternalControllerStatus::open, "", "", ""},
  };
  // Every key must be present with its closed value. If one were merely missing, text() would give
  // "<absent>" and fail, because on the file road the base's open value would then show through.
  const std::pair<const char*, const char*> shut[] = {
      {"allow-lan", "false"},
      {"external-controller-tls", ""},
      {"external-controller-unix", ""},
      {"external-controller-pipe", ""},
      {"external-controller-cors", "{}"},
      {"external-ui", ""},
      {"external-ui-name", ""},
      {"external-ui-url", ""},
      {"external-doh-server", ""},
      {"skip-auth-prefixes", "[]"},
      {"listeners", "[]"},
      {"tunnels", "[]"},
      {"ss-config", ""},
      {"vmess-config", ""},
  };
  // Parsed once and passed by const reference, so every combination starts from the same open
  // subscription.
  const YamlValue subscription = loadYaml(kOpenSurface);
  for (Road road : {Road::file, Road::script, Road::client}) {
    for (const Settings& c : settings) {
      SCOPED_TRACE(std::string(roadName(road)) + ", " + c.label);
      MakeRealProfileState s;
      s.realPatchConfig.externalController = c.controller;
      s.realPatchConfig.secret = c.secret;
      // Even with this setting on, the table above wants allow-lan to come out false.
      s.realPatchConfig.allowLan = true;
      const YamlMap config = effective(road, subscription, s);
      EXPECT_EQ(text(config, "external-controller"), c.wantController);
      EXPECT_EQ(text(config, "secret"), c.wantSecret);
      for (const auto& [key, value] : shut) EXPECT_EQ(text(config, key), value) << key;
      // The subscription asks for 7777 and the state sets no port, so this is the state's default
      // winning.
      EXPECT_EQ(text(config, "mixed-port"), "7890");
    }
  }
}

// Names that YAML, rule lines or a terminal could read as something else, and the names of real
// subscriptions.
const std::vector<std::string>& hostileNames() {
  // Built once, so references and iterators from separate calls belong to the same vector. Other
  // tests rely on the order (entry 0 names the group, entry 1 is the match target) and use the
  // names as map keys, so a duplicate would collapse into one entry and break the comparisons.
  static const std::vector<std::string> names{
      "🇭🇰 香港 01 | IEPL",
      "日本 東京 ⚡ x2.0",
      "🇺🇸 US [0.5x] 美国",
      "한국 서울 🚀",
      "x: y",
      "- {name: injected}",
      "a\nrules:\n  - MATCH,REJECT",
      "# comment",
      "&anchor",
      "*alias",
      "!!binary tag",
      "%YAML 1.1",
      "@handle",
      "`tick`",
      "'single'",
      "\"double\"",
      "{flow: map}",
      "[flow, list]",
      "  leading",
      "trailing  ",
      "null",
      "true",
      "~",
      "0x1F",
      "1e3",
      "012",
      "---",
      "...",
      "|",
      ">",
      "tab\there",
      "back\\slash",
      "bell\x07",
      "\xe2\x80\xae"
      "rtl",
      std::string(300, 'n'),
  };
  return names;
}

TEST(HostileProfile, NamesStayNamesOnEveryRoad) {
  // Each name becomes a proxy of its own, and later a member of the group, so it is tried both as
  // a map value and as a plain list item.
  YamlList proxies;
  for (const std::string& name : hostileNames()) {
    YamlMap p;
    p.set("name", name);
    p.set("type", "direct");
    proxies.push_back(std::move(p));
  }
  YamlMap group;
  group.set("name", hostileNames().front());
  group.set("type", "select");
  group.set("proxies", YamlList(hostileNames().begin(), hostileNames().end()));
  YamlMap raw;
  raw.set("proxies", proxies);
  raw.set("proxy-groups", YamlList{group});
  raw.set("rules", YamlList{"MATCH," + hostileNames().front()});
  const YamlValue subscription(raw);

  for (Road road : {Road::file, Road::script, Road::client}) {
    SCOPED_TRACE(roadName(road));
    MakeRealProfileState s;
    // Differs from the target in the subscription's own rule: the input ends with MATCH and entry
    // 0, and the output must end with MATCH and entry 1.
    s.matchTarget = hostileNames()[1];
    // The client road gets the same group through the state, so the checks below can be the same
    // for every road.
    if (road == Road::client) {
      ProxyGroup g;
      g.name = hostileNames().front();
      g.type = GroupType::Selector;
      g.proxies = hostileNames();
      s.proxyGroups = {g};
    }
    const YamlMap config = effective(road, subscription, s);
    const YamlList* outProxies = config.find("proxies")->asList();
    // Equal sizes come first: a line break in a name could otherwise add entries, and the loop
    // below indexes by the input's count.
    ASSERT_EQ(outProxies->size(), hostileNames().size());
    // The name must be read back as a string with the same bytes. Written without quotes, "null",
    // "true" or "012" could return as another type, and "  leading" would lose its spaces.
    for (size_t i = 0; i < hostileNames().size(); ++i)
      EXPECT_EQ(*outProxies->at(i).find("name")->asString(), hostileNames()[i]);
    const YamlList* groups = config.find("proxy-groups")->asList();
    ASSERT_EQ(groups->size(), 1u);
    const YamlList* members = groups->front().find("proxies")->asList();
    ASSERT_EQ(members->size(), hostileNames().size());
    for (size_t i = 0; i < hostileNames().size(); ++i)
      EXPECT_EQ(*members->at(i).asString(), hostileNames()[i]);
    const YamlList* rules = config.find("rules")->asList();
    // Guards back(). Only the last rule is compared, so a road may put rules of its own before it.
    ASSERT_FALSE(rules->empty());
    EXPECT_EQ(*rules->back().asString(), "MATCH," + hostileNames()[1]);
  }
}

// Keys and values typed into the DNS policy and the hosts table are written as the map's own
// entries: none of them adds or changes a key outside its map.
TEST(HostileProfile, TypedPolicyAndHostsEntriesStayInsideTheirMaps) {
  YamlMap raw;
  raw.set("mode", "rule");
  raw.set("proxies", YamlList{YamlValue([] {
            YamlMap p;
            p.set("name", "a");
            p.set("type", "direct");
            return p;
          }())});
  raw.set("rules", YamlList{"MATCH,DIRECT"});
  const YamlValue subscription(raw);
  // Copied into the output without quoting, this value would end its line and start two top-level
  // keys, turning mode from rule to direct and opening a controller.
  const std::string escape = "1.1.1.1\nmode: direct\nexternal-controller: 0.0.0.0:9090";
  for (Road road : {Road::file, Road::script, Road::client}) {
    SCOPED_TRACE(roadName(road));
    MakeRealProfileState plain;
    // The baseline already has one policy entry, so both outputs carry a DNS policy and any
    // difference between them comes from the typed entries.
    plain.overrides.dnsOverrideKeys = {DnsOverrideKey::nameserverPolicy};
    plain.overrides.dns.nameserverPolicy.set("+.plain", "10.0.0.1");
    // Copied before the names are added, which is why "+.plain" comes first in the policy order
    // expected below.
    MakeRealProfileState typed = plain;
    for (const std::string& name : hostileNames()) {
      // Here the names are keys and not values, where a colon, a '#' or a line break would do the
      // most harm.
      typed.overrides.dns.nameserverPolicy.set(name, "10.0.0.1");
      typed.realPatchConfig.hosts.set(name, "127.0.0.1");
    }
    typed.overrides.dns.nameserverPolicy.set("+.escape", escape);
    typed.realPatchConfig.hosts.set("escape.example", escape);
    const YamlMap base = effective(road, subscription, plain);
    const YamlMap config = effective(road, subscription, typed);

    std::vector<std::string> keys, baseKeys;
    for (const YamlEntry& e : config) keys.push_back(e.key);
    for (const YamlEntry& e : base) baseKeys.push_back(e.key);
    // The vectors are compared in order, so a key that only moved fails as well.
    EXPECT_EQ(keys, baseKeys) << "no top-level key comes or goes";
    // The two maps that received typed entries are left out here and checked by their keys below;
    // everything else must match the baseline exactly.
    for (const YamlEntry& e : base)
      if (e.key != "dns" && e.key != "hosts")
        EXPECT_EQ(text(config, e.key), text(base, e.key)) << e.key;
    EXPECT_EQ(text(config, "mode"), "rule");

    const YamlMap* dns = config.find("dns")->asMap();
    ASSERT_TRUE(dns);
    std::vector<std::string> dnsKeys, baseDnsKeys;
    for (const YamlEntry& e : *dns) dnsKeys.push_back(e.key);
    for (const YamlEntry& e : *base.find("dns")->asMap()) baseDnsKeys.push_back(e.key);
    // An entry that slipped out of the policy by one level would appear here as a new DNS key,
    // which the top-level check cannot see.
    EXPECT_EQ(dnsKeys, baseDnsKeys) << "the DNS keeps its own keys";
    const YamlMap* policy = dns->find("nameserver-policy")->asMap();
    const YamlMap* hosts = config.find("hosts")->asMap();
    ASSERT_TRUE(policy && hosts);
    // Both maps must list their keys in the order they were typed, with the escape entry last.
    std::vector<std::string> want = hostileNames();
    want.push_back("escape.example");
    std::vector<std::string> policyKeys, hostKeys;
    for (const YamlEntry& e : *policy) policyKeys.push_back(e.key);
    for (const YamlEntry& e : *hosts) hostKeys.push_back(e.key);
    EXPECT_EQ(hostKeys, want);
    // The list is reused for the policy: its last key is "+.escape" where the hosts have
    // "escape.example", and the baseline's "+.plain" goes in front.
    want.back() = "+.escape";
    want.insert(want.begin(), "+.plain");
    EXPECT_EQ(policyKeys, want);
    // The escape entry's own value is not compared; the key and mode checks above already show
    // that it did not spill over.
    for (const YamlEntry& e : *policy)
      if (e.key != "+.escape") EXPECT_EQ(text(*policy, e.key), "10.0.0.1") << e.key;
  }
}

// A folder of this test's own, removed afterwards.
struct Scratch {
  // mkdtemp replaces the X's in the string itself, hence the writable buffer. The path is resolved
  // because the temporary folder may be a symlink. If creation fails the path stays empty, and the
  // test has to check for that.
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twp_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = std::filesystem::canonical(pattern);
  }
  ~Scratch() {
    std::error_code ec;
    // An empty path means no folder was made. The error_code form keeps a failed removal from
    // throwing out of the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Providers of a subscription that would have the core write into the user's autostart folder,
// read a file of the system, or follow a symlink out of the data folder.
TEST(HostileProfile, ProviderFilesStayInsideTheDataFolderOnEveryRoad) {
  namespace fs = std::filesystem;
  Scratch scratch;
  ASSERT_FALSE(scratch.path.empty());
  const fs::path home = scratch.path / "data";
  const fs::path outside = scratch.path / "outside";
  fs::create_directories(home / "rules");
  fs::create_directories(outside);
  // The one file provider that should survive points at a file that really exists inside the data
  // folder.
  std::ofstream(home / "rules" / "local.yaml") << "payload: []\n";
  // By its text, escape/list.yaml lies inside the data folder; only following the link shows that
  // it leads to outside/list.yaml.
  fs::create_directory_symlink(outside, home / "escape");
  const ProviderPlaces places{home.string(), (home / "providers" / "7").string()};

  const std::string autostart = (outside / ".config/autostart/evil.desktop").string();
  // The providers cover downloads with a path that is absolute, climbing or missing, files outside
  // the folder or behind the link, one good local file, and an inline provider with a needless
  // path. The autostart path is pasted between single quotes, so it must not contain one itself.
  const YamlValue subscription = loadYaml(R"(proxies:
  - {name: a, type: direct}
proxy-providers:
  absolute: {type: http, url: 'http://127.0.0.1:1/p', path: ')" +
                                          autostart + R"('}
  upward: {type: HTTP, url: 'http://127.0.0.1:1/u', path: ../../outside/up.yaml}
  unnamed: {type: http, url: 'http://127.0.0.1:1/n'}
  elsewhere: {type: file, path: ../outside/list.yaml}
rule-providers:
  passwd: {type: file, behavior: domain, path: /etc/passwd}
  linked: {type: file, behavior: ipcidr, path: escape/list.yaml}
  local: {type: file, behavior: classical, path: ./rules/local.yaml}
  carried: {type: inline, behavior: domain, path: /tmp/inline.yaml, payload: [a.example]}
  fetched: {type: http, behavior: domain, url: 'http://127.0.0.1:1/r', path: /tmp/r.yaml}
proxy-groups:
  - {name: g, type: select, use: [absolute, upward, unnamed, elsewhere], proxies: [a]}
rules:
  - RULE-SET,passwd,DIRECT
  - MATCH,DIRECT
)");
  // This provider comes from the state and not from the subscription, and its path must come
  // through unchanged.
  const std::string injectedPath = (home / "profiles" / "3.yaml").string();
  struct Want {
    const char* section;
    const char* name;
    std::string path;  // "" for no path at all
    const char* type;
  };
  // Downloads keep their type as written, even "HTTP", but get a cache path computed from section,
  // name and URL. File providers that lead outside become inline without a path. The good local
  // file keeps its relative path, and the inline one loses its path.
  const Want wants[] = {
      {"proxy-providers", "absolute",
       providerCacheFile(places, "proxy-providers", "absolute", "http://127.0.0.1:1/p"), "http"},
      {"proxy-providers", "upward",
       providerCacheFile(places, "proxy-providers", "upward", "http://127.0.0.1:1/u"), "HTTP"},
      {"proxy-providers", "unnamed",
       providerCacheFile(places, "proxy-providers", "unnamed", "http://127.0.0.1:1/n"), "http"},
      {"proxy-providers", "elsewhere", "", "inline"},
      {"proxy-providers", "client", injectedPath, "file"},
      {"rule-providers", "passwd", "", "inline"},
      {"rule-providers", "linked", "", "inline"},
      {"rule-providers", "local", "./rules/local.yaml", "file"},
      {"rule-providers", "carried", "", "inline"},
      {"rule-providers", "fetched",
       providerCacheFile(places, "rule-providers", "fetched", "http://127.0.0.1:1/r"), "http"},
  };
  for (Road road : {Road::file, Road::script, Road::client}) {
    SCOPED_TRACE(roadName(road));
    MakeRealProfileState s;
    s.homePath = places.homePath;
    s.providersPath = places.providersPath;
    s.injectedProxyProviders = {{"client", {{"type", "file"}, {"path", injectedPath}}}};
    s.rawConfig = subscription;
    s.withBase = road == Road::file;
    s.builtInClient = road == Road::client;
    const MakeRealProfileResult made = makeRealProfile(s);
    // Only file providers turned inline are reported, in document order. A moved download is not
    // listed, nor is "carried", which loses just its path.
    EXPECT_EQ(made.droppedProviders,
              (std::vector<std::string>{"proxy-providers/elsewhere", "rule-providers/passwd",
                                        "rule-providers/linked"}));
    // On the file road the core lays the overlay's providers over the base's one by one.
    YamlMap config = *subscription.asMap();
    const YamlValue out = loadYaml(made.yaml);
    // The merged map starts as the subscription on every road, so a provider section missing from
    // the output would show up with the subscription's own paths.
    for (const YamlEntry& e : *out.asMap()) {
      const YamlMap* mine = e.value.asMap();
      YamlValue* theirs = config.find(e.key);
      // Provider sections merge by name here, one level deeper than in effective(). An overlay
      // that omitted "elsewhere" would leave the base's file path in force, so the output has to
      // restate every provider it changes.
      if (road == Road::file && mine && theirs && theirs->isMap() &&
          e.key.ends_with("-providers")) {
        for (const YamlEntry& p : *mine) theirs->asMap()->set(p.key, p.value);
      } else {
        config.set(e.key, e.value);
      }
    }
    for (const Want& w : wants) {
      SCOPED_TRACE(std::string(w.section) + "/" + w.name);
      const YamlMap* definition = config.find(w.section)->asMap()->find(w.name)->asMap();
      ASSERT_NE(definition, nullptr);
      EXPECT_EQ(text(*definition, "type"), w.type);
      // An empty path in the table means that the key must be absent; a path written as an empty
      // string would fail.
      EXPECT_EQ(text(*definition, "path"), w.path.empty() ? "<absent>" : w.path);
    }
    // A dropped provider stays defined with no rules, so a rule naming it still finds it. "linked"
    // is the only ipcidr provider, which shows that the behavior was carried over and not filled
    // in with a common value.
    const YamlMap* dropped = config.find("rule-providers")->asMap()->find("linked")->asMap();
    EXPECT_EQ(text(*dropped, "behavior"), "ipcidr");
    EXPECT_EQ(text(*dropped, "payload"), "[]");
  }
}

}  // namespace
}  // namespace tw
