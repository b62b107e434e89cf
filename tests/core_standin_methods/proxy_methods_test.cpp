// Groups, selections, routing, delay tests and proxy checks in the stand-in core.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "http_origin.h"
#include "listener_upstream.h"
#include "standin_core_fixture.h"

namespace standin::test {
namespace {

using ProxyMethods = StandinCore;

// The fixture's profile is loaded once and a single getProxies answer is checked: first the types
// and fields of single entries, then that no name in it points nowhere.
TEST_F(ProxyMethods, GetProxiesDescribesGroupsAsTheClientReadsThem) {
  ASSERT_EQ(setup(), "");
  const Json answer = call("getProxies");
  const Json& proxies = answer["proxies"];
  const Json& all = answer["all"];
  EXPECT_EQ(all.back(), "GLOBAL");
  // Types are given by display name and not by the profile's keyword: hk-1, for example, is
  // "Shadowsocks" here, while a route calls its type "ss".
  EXPECT_EQ(proxies["DIRECT"]["type"], "Direct");
  EXPECT_EQ(proxies["hk-1"]["type"], "Shadowsocks");
  EXPECT_EQ(proxies["hk-2"]["type"], "Trojan");
  EXPECT_EQ(proxies["Proxy"]["type"], "Selector");
  // The members keep their order, and with no choice made yet the first one, Auto, is the current
  // one.
  EXPECT_EQ(proxies["Proxy"]["all"], Json::array({"Auto", "hk-1", "hk-2", "DIRECT"}));
  EXPECT_EQ(proxies["Proxy"]["now"], "Auto");
  EXPECT_EQ(proxies["Auto"]["type"], "URLTest");
  EXPECT_EQ(proxies["Auto"]["testUrl"], "http://example.com/generate_204");
  EXPECT_EQ(proxies["Home"]["hidden"], true);
  EXPECT_EQ(proxies["Home"]["icon"], "https://icons.example/home.png");
  EXPECT_EQ(proxies["GLOBAL"]["type"], "Selector");
  // Every name in "all" has its entry, and group members all resolve.
  for (const auto& name : all) EXPECT_TRUE(proxies.contains(name.get<std::string>())) << name;
  // Plain proxies have no "all", so the empty default lets the same loop pass over them.
  for (const auto& [name, entry] : proxies.items())
    for (const auto& member : entry.value("all", Json::array()))
      EXPECT_TRUE(proxies.contains(member.get<std::string>())) << name << " -> " << member;
}

// The rows run in order on one core, so each starts from the selection that the row before left
// behind.
TEST_F(ProxyMethods, ChangeProxyOnlySelectsMembersOfSelectors) {
  ASSERT_EQ(setup(), "");
  struct Case {
    const char* group;
    const char* proxy;
    bool changed;
    const char* message;  // a piece of it; empty: none
  };
  // Choosing hk-2 a second time is neither a change nor an error: "changed" is false and the
  // message is empty. The last three rows are refusals, each with its own reason: not a member, a
  // group that picks for itself, and no such group.
  const Case cases[] = {
      {"Proxy", "hk-2", true, ""},
      {"Proxy", "hk-2", false, ""},  // already selected
      {"Proxy", "local", false, "not in Proxy"},
      {"Auto", "hk-2", false, "not a selector"},
      {"Nobody", "hk-2", false, "no proxy group"},
  };
  for (const auto& c : cases) {
    const Json result = call("changeProxy", Json{{"group-name", c.group}, {"proxy-name", c.proxy}});
    EXPECT_EQ(result["changed"], c.changed) << c.group << "/" << c.proxy;
    const std::string message = result["message"].get<std::string>();
    // The empty text must be compared in full, because find("") succeeds in any message and would
    // prove nothing.
    if (std::string(c.message).empty())
      EXPECT_EQ(message, "");
    else
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  // Only the first row changed anything, so hk-2 must have outlived the refused requests.
  EXPECT_EQ(call("getProxies")["proxies"]["Proxy"]["now"], "hk-2");
  // A new set-up keeps the selection, and the client's selected map wins over it.
  ASSERT_EQ(setup(), "");
  EXPECT_EQ(call("getProxies")["proxies"]["Proxy"]["now"], "hk-2");
  // Proxy was on hk-2 and the map moves it to DIRECT. "nothing" is not a member of Home, so that
  // entry is passed over without failing the set-up.
  ASSERT_EQ(setup({}, Json{{"Proxy", "DIRECT"}, {"Home", "nothing"}}), "");
  EXPECT_EQ(call("getProxies")["proxies"]["Proxy"]["now"], "DIRECT");
  EXPECT_EQ(call("getProxies")["proxies"]["Home"]["now"], "local");
}

// Routes are asked of the running configuration directly, so the exit, the rule and the chain can
// be checked without any traffic.
TEST_F(ProxyMethods, RoutesFollowRulesModesAndSelections) {
  ASSERT_EQ(setup(), "");
  // Proxy starts on Auto, whose exit depends on measured delays. Pinning it to DIRECT gives the
  // table fixed exits.
  call("changeProxy", Json{{"group-name", "Proxy"}, {"proxy-name", "DIRECT"}});
  struct Case {
    const char* host;
    const char* exit;
    const char* rule;
  };
  const Case cases[] = {
      {"www.example.org", "DIRECT", "DOMAIN-SUFFIX"},  // Proxy -> DIRECT
      {"example.org", "DIRECT", "DOMAIN-SUFFIX"},
      {"notexample.org", "DIRECT", "MATCH"},
      {"site.blocked.net", "REJECT", "DOMAIN-KEYWORD"},
      {"home.lan", "DIRECT", "DOMAIN"},  // Home -> local, a direct-type proxy
      {"10.1.2.3", "DIRECT", "IP-CIDR"},
  };
  // From here on the test touches the core's state itself instead of using call(), so it has to
  // hold the state's mutex.
  std::lock_guard lock(state.mutex);
  for (const auto& c : cases) {
    const Route route = state.running.route(c.host, state.pinned, state.lastDelay);
    EXPECT_EQ(route.exit, c.exit) << c.host;
    EXPECT_EQ(route.rule, c.rule) << c.host;
  }
  // Set directly in the map, since the lock is already held here.
  state.pinned["Proxy"] = "hk-1";
  const Route viaNode = state.running.route("a.example.org", state.pinned, state.lastDelay);
  EXPECT_EQ(viaNode.exit, "hk-1");
  EXPECT_EQ(viaNode.exitType, "ss");
  // The chain runs from the group that the rule named down to the proxy that carries the traffic.
  EXPECT_EQ(viaNode.chain, (std::vector<std::string>{"Proxy", "hk-1"}));
  // url-test takes the fastest measured member.
  state.lastDelay = {{"hk-1", 300}, {"hk-2", 40}};
  // hk-2 at 40 beats hk-1 at 300. Auto is resolved by its name here, so no rule takes part.
  EXPECT_EQ(state.running.resolve("Auto", state.pinned, state.lastDelay).exit, "hk-2");
}

// Each row sends one asyncTestDelay and checks that the value lies in its range. Negative values
// are failures: -1 for a time-out, -2 for the rest.
TEST_F(ProxyMethods, DelayTestsMeasureDirectAndFailOtherOutboundsHonestly) {
  HttpOrigin origin;
  origin.route("/generate_204", HttpOrigin::answer(204, ""));
  // The empty answer leaves the client waiting, so the 200 ms limit of its row decides the result.
  origin.route("/hang", "");
  ASSERT_EQ(setup(), "");
  struct Case {
    const char* proxy;
    std::string url;
    std::int64_t timeout;
    // A real delay varies from run to run, so it gets a range from 1 up to the time-out. A failure
    // code is exact, so low and high are equal.
    std::int64_t low, high;  // the value's range
  };
  // The hk-1, REJECT and Ghost rows use the URL that succeeds through DIRECT, so their -2 can only
  // come from the outbound. The last row names a port where no server is expected, which is a
  // refused connection and not a time-out.
  const Case cases[] = {
      {"DIRECT", origin.url("/generate_204"), 5000, 1, 5000},
      {"Home", origin.url("/generate_204"), 5000, 1, 5000},  // a group whose member goes direct
      {"hk-1", origin.url("/generate_204"), 5000, -2, -2},   // cannot dial a shadowsocks server
      {"REJECT", origin.url("/generate_204"), 5000, -2, -2},
      {"Ghost", origin.url("/generate_204"), 5000, -2, -2},
      {"DIRECT", origin.url("/hang"), 200, -1, -1},  // the test's own time-out
      {"DIRECT", "http://127.0.0.1:1/", 2000, -2, -2},
  };
  for (const auto& c : cases) {
    const Json delay =
        call("asyncTestDelay",
             Json{{"proxy-name", c.proxy}, {"timeout", c.timeout}, {"test-url", c.url}});
    // Name and URL are echoed, which lets a client match a result to its request.
    EXPECT_EQ(delay["name"], c.proxy);
    EXPECT_EQ(delay["url"], c.url);
    const std::int64_t value = delay["value"].get<std::int64_t>();
    EXPECT_GE(value, c.low) << c.proxy << " " << c.url;
    EXPECT_LE(value, c.high) << c.proxy << " " << c.url;
  }
  EXPECT_EQ(eventsOf("delay").size(), std::size(cases));  // each result is pushed too
  // The measured delay feeds the group's choice and the proxies' history.
  EXPECT_EQ(call("getProxies")["proxies"]["hk-1"]["history"].size(), 1u);
}

TEST_F(ProxyMethods, ValidateProxiesAndFiltersAnswerOneTextEach) {
  // The order of this list matters, because the answers are checked by position below.
  const Json proxies = Json::parse(R"([
        {"name": "ok", "type": "ss", "server": "s", "port": 1, "cipher": "aes-256-gcm", "password": "p"},
        {"name": "port text", "type": "trojan", "server": "s", "port": "443", "password": "p"},
        {"name": "bad cipher", "type": "ss", "server": "s", "port": 1, "cipher": "rot13", "password": "p"},
        {"name": "no server", "type": "vmess", "port": 1, "uuid": "b831381d-6324-4d53-ad4f-8cda48b30811"},
        {"name": "odd", "type": "carrier-pigeon", "server": "s", "port": 1},
        {"type": "ss"},
        "not a map",
        {"name": "any uuid", "type": "vless", "server": "s", "port": 1, "uuid": "1234"}])");
  const Json answers = call("validateProxies", proxies);
  // Broken entries get an answer too, even the one that is not a map, so the positions of the two
  // lists stay in step.
  ASSERT_EQ(answers.size(), proxies.size());
  EXPECT_EQ(answers[0], "");
  // The port was given as the text "443", which is accepted like the number.
  EXPECT_EQ(answers[1], "");
  // These belong to answers 2 to 6: piece 0, "cipher", goes with the entry named "bad cipher", and
  // piece 4 with the bare text.
  const char* pieces[] = {"cipher", "server", "unsupported proxy type", "no name", "must be a map"};
  for (std::size_t i = 0; i < std::size(pieces); ++i)
    EXPECT_NE(answers[i + 2].get<std::string>().find(pieces[i]), std::string::npos)
        << answers[i + 2];
  // The core maps a uuid text that is not in UUID form to one.
  EXPECT_EQ(answers[7], "");

  // The last two entries are a pattern that does not compile and a number in place of a text. Each
  // gets its own error and leaves the valid patterns alone.
  const Json filters =
      call("validateFilters", Json::array({"(?i)hk|sg", "^Node \\d+$", "([unclosed", 7}));
  ASSERT_EQ(filters.size(), 4u);
  EXPECT_EQ(filters[0], "");
  EXPECT_EQ(filters[1], "");
  EXPECT_NE(filters[2], "");
  EXPECT_NE(filters[3], "");
  // An argument that is not a list at all fails the whole call, unlike a bad entry inside a list.
  EXPECT_EQ(failure("validateFilters", "x"), "invalid_arguments");
}

// Each provider keeps its own names: two that both hold "HK 01" are both kept, and a group that
// uses one reaches that provider's proxy, not the other's nor the profile's own of that name.
TEST_F(ProxyMethods, ProvidersKeepTheirOwnNamesAndGroupsReachTheirOwnProxy) {
  // The arguments are built by hand because this test loads a profile of its own, with two
  // providers whose names overlap.
  const Json args = {{"selected-map", Json::object()},
                     {"test-url", ""},
                     {"skip-cert-verify", false},
                     {"base", {{"path", fixture("provider_names.yaml")}, {"overlay", ""}}}};
  ASSERT_EQ(call("setupConfig", args).get<std::string>(), "");

  const Json proxies = call("getProxies")["proxies"];
  EXPECT_EQ(proxies["First"]["all"], Json::array({"HK 01", "Shared"}));
  EXPECT_EQ(proxies["Second"]["all"], Json::array({"HK 01", "HK 02", "Own"}));
  EXPECT_EQ(proxies["Own"]["all"], Json::array({"Shared"}));
  EXPECT_EQ(proxies["Shared"]["type"], "Http") << "a shared name shows the profile's own first";
  EXPECT_EQ(proxies["Own"]["type"], "Selector") << "a group keeps its name over a provider's proxy";
  const Json all = call("getProxies")["all"];
  // "Own" is both a group of the profile and a proxy of the second provider, yet the list shows
  // the name once.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Own"), 1);
  const Json global = proxies["GLOBAL"]["all"];
  // Both providers hold "HK 01", and GLOBAL also lists a shared name once.
  EXPECT_EQ(std::count(global.begin(), global.end(), "HK 01"), 1);
  std::map<std::string, std::int64_t> counts;
  for (const auto& provider : call("getExternalProviders"))
    counts[provider["name"].get<std::string>()] = provider["count"].get<std::int64_t>();
  // The counts show that nothing was dropped for having a name in use elsewhere: HK 01 and Shared
  // in the first, HK 01, HK 02 and Own in the second.
  EXPECT_EQ(counts, (std::map<std::string, std::int64_t>{{"first", 2}, {"second", 3}}));

  struct Case {
    const char* pick;   // Pick's selection
    const char* inner;  // the picked group's selection, or "" for Own
    const char* exit;
    const char* provider;
    int upstreamPort;  // 0: no upstream
  };
  // Proxies of the same name are told apart by where they lead: "HK 01" ends in DIRECT through
  // First and in REJECT through Second. "Shared" goes to port 1081 as the first provider's proxy,
  // but to 3128 as the profile's own, whose provider is the empty text.
  const Case cases[] = {
      {"First", "HK 01", "DIRECT", "first", 0},     {"Second", "HK 01", "REJECT", "second", 0},
      {"First", "Shared", "Shared", "first", 1081}, {"Second", "HK 02", "HK 02", "second", 1082},
      {"Second", "Own", "Own", "second", 1083},     {"Own", "", "Shared", "", 3128},
  };
  for (const auto& c : cases) {
    // The default "x" makes an answer without a message fail the check, where an empty default
    // would let it pass.
    ASSERT_EQ(call("changeProxy", Json{{"group-name", "Pick"}, {"proxy-name", c.pick}})
                  .value("message", "x"),
              "");
    // Own has the single member Shared, so there is nothing to choose inside it.
    if (*c.inner) {
      ASSERT_EQ(call("changeProxy", Json{{"group-name", c.pick}, {"proxy-name", c.inner}})
                    .value("message", "x"),
                "");
    }
    // Taken after the calls and released at the end of each pass, so no call() runs while the test
    // holds it.
    std::lock_guard lock(state.mutex);
    const Route route = state.running.route("example.com", state.pinned, state.lastDelay);
    const std::string what = std::string(c.pick) + "/" + c.inner;
    EXPECT_EQ(route.exit, c.exit) << what;
    EXPECT_EQ(route.exitProvider, c.provider) << what;
    const Egress egress = egressOf(state.running, route, false);
    // An egress without an upstream counts as port 0, which is what the DIRECT and REJECT rows
    // expect.
    EXPECT_EQ(egress.upstream ? egress.upstream->port : 0, c.upstreamPort) << what;
  }
}

}  // namespace
}  // namespace standin::test
