// Every method the facade sends, through the real socket, answered by the real stand-in core.

#include "facade_fixture.h"

namespace tw::core::test {
namespace {

// Pairs the name a method has on the wire with a check that calls it through the controller. The
// main test runs these pairs in order against one running core, then compares the names with the
// methods the core received, so a facade call that never left the process is noticed. Order
// matters: the setup step loads the profile that the proxy, delay and route steps use, and some
// steps rely on files or selections left by earlier ones. A last test crashes the core.
struct Step {
  const char* method;
  std::function<void()> check;
};

// The code a failed call carries; empty when it succeeded.
template <class T>
std::string failureOf(const async::Future<T>& future) {
  // The core is a separate process in real time, so this polls until the answer is in.
  spinUntil([&] { return future.isReady(); });
  if (!future.hasError()) return {};
  try {
    std::rethrow_exception(future.error());
  } catch (const CoreMethodException& e) {
    return e.code();
  } catch (const std::exception& e) {
    // The prefix keeps another exception from passing for a core code, and its text shows in the
    // failed comparison.
    return std::string("other: ") + e.what();
  }
}

TEST_F(FacadeE2e, EveryMethodGetsAnAnswerOfItsShape) {
  // Local answers for the steps that need HTTP: this one for delay and service checks, the next
  // for the outbound address.
  origin.route("/generate_204", HttpOrigin::answer(204, ""));
  origin.route("/ip", HttpOrigin::answer(200, "203.0.113.7"));
  // This is the file of profile id 1, which the steps below ask for by number.
  const std::string path = write("profiles/1.yaml", kProfile);
  const std::string links = write("links.txt", "trojan://pw@t.example.com:443#Linked\n");
  // The markers are those of a sealed file but the body is not, so it is recognised as encrypted
  // and then fails to decrypt.
  const std::string armored = write(
      "sealed.txt", "-----BEGIN AGE ENCRYPTED FILE-----\nYWJj\n-----END AGE ENCRYPTED FILE-----\n");
  write("providers/rules/ads.txt", "ads.example.com\ntracker.example.net\n");
  const Json ssNode = Json::parse(
      R"({"name": "n", "type": "ss", "server": "s.example.com", "port": 1, "cipher": "aes-128-gcm", "password": "p"})");

  const std::vector<Step> steps = {
      {"getIsInit", [&] { EXPECT_TRUE(await(controller->isInit())); }},
      {"validateConfig",
       [&] {
         // An empty string means valid; anything else is the reason for the refusal.
         EXPECT_EQ(await(controller->validateConfig(path)), "");
         EXPECT_NE(await(controller->validateConfigWithData("rules: [\"NOPE,x,DIRECT\"]\n")), "");
         // The text goes through a file of the call's own, which the core's words do not name.
         const std::string unread = await(controller->validateConfigWithData("rules: [\n"));
         // rfind with position 0 tests for a prefix.
         EXPECT_EQ(unread.rfind("The text is not valid YAML: ", 0), 0u) << unread;
       }},
      {"convertProxies",
       [&] {
         // Rejected as a configuration, read as links, rewritten as a proxies document.
         EXPECT_EQ(await(controller->validateProfile(links, "")), "");
         // The file was rewritten in place, and the name from the link's fragment has to survive
         // that.
         EXPECT_NE(read("links.txt").find("Linked"), std::string::npos);
       }},
      {"decryptConfig",
       [&] {
         EXPECT_EQ(failureOf(controller->validateProfile(armored, "AGE-SECRET-KEY-1X")),
                   "decrypt_failed");
       }},
      {"getProfileBase",
       [&] {
         // The expected counts follow kProfile: one proxy, one group and two rules, of which the
         // MATCH rule is also listed by itself.
         const auto [base, file] = await(controller->getProfileBase(1));
         EXPECT_EQ(file, path);
         EXPECT_EQ(base.proxies, 1);
         EXPECT_EQ(base.proxyGroups, 1);
         EXPECT_EQ(base.rules, 2);
         EXPECT_EQ(base.matchRules, std::vector<std::string>{"MATCH,Proxy"});
         EXPECT_FALSE(base.config.contains("rule"));
         EXPECT_EQ(base.digest.size(), 32u);
       }},
      {"getConfig", [&] { EXPECT_EQ(await(controller->getConfig(1))["rules"].size(), 2u); }},
      {"getProfileOutbounds",
       [&] { EXPECT_EQ(await(controller->getProfileOutbounds(1))["proxies"].size(), 1u); }},
      {"buildProfile",
       [&] {
         // The second field is an override laid over the profile file, so its mode has to appear
         // in the built text.
         EXPECT_NE(await(controller->buildProfile(SetupBase{path, "mode: global\n"}))
                       .find("mode: global"),
                   std::string::npos);
       }},
      {"setupConfig", [&] { setupProfile(kProfile); }},
      {"updateConfig",
       [&] {
         UpdateParams params;
         params.mode = Mode::rule;
         EXPECT_EQ(await(controller->updateConfig(params)), "");
       }},
      {"getProxies",
       [&] {
         const ProxiesData data = await(controller->getProxies());
         EXPECT_EQ(data.all.back(), "GLOBAL");
         const auto groups = await(controller->getProxiesGroups(origin.url("/generate_204"), {}, {},
                                                                ProxiesSortType::name));
         const Group* proxy = getGroup(groups, "Proxy");
         // Stops here if the group is missing, since the lines below dereference the pointer.
         ASSERT_NE(proxy, nullptr);
         // Nothing has been selected yet, so the group stands on its first member.
         EXPECT_EQ(proxy->now, "DIRECT");
         ASSERT_EQ(proxy->all.size(), 2u);
         EXPECT_EQ(proxy->all[0].name, "DIRECT");
         EXPECT_EQ(proxy->all[1].type, "Shadowsocks");
       }},
      {"changeProxy",
       [&] {
         // An empty message means the change was accepted. An unknown member, as in the next
         // check, is reported in the message and not as a failed call.
         EXPECT_EQ(await(controller->changeProxy(ChangeProxyParams{"Proxy", "node"})),
                   (ChangeProxyResult{"", true}));
         EXPECT_FALSE(
             await(controller->changeProxy(ChangeProxyParams{"Proxy", "ghost"})).message.empty());
         // Puts the selection back to DIRECT. The watchRoute step later switches to node, and that
         // must be a real change to raise its event.
         await(controller->changeProxy(ChangeProxyParams{"Proxy", "DIRECT"}));
       }},
      {"asyncTestDelay",
       [&] {
         const auto direct = await(
             controller->getDelay(origin.url("/generate_204"), "DIRECT", std::chrono::seconds(5)));
         // Two levels can be empty, the answer and the delay inside it, and both are checked
         // before the value is read.
         ASSERT_TRUE(direct && direct->value);
         EXPECT_GE(*direct->value, 1);
         const auto node = await(
             controller->getDelay(origin.url("/generate_204"), "node", std::chrono::seconds(5)));
         ASSERT_TRUE(node && node->value);
         // A delay test through node that fails comes back as a value, here -2, not as an
         // exception.
         EXPECT_EQ(*node->value, -2);
         // The delay event travels apart from the answer, so it may arrive later and is waited
         // for.
         spinUntil([&] { return hasEvent(CoreEventType::delay); });
       }},
      {"validateProxies",
       [&] {
         EXPECT_EQ(await(controller->validateProxies(
                             {ssNode, Json::parse(R"({"name": "x", "type": "nope"})")}))
                       .at(0),
                   "");
       }},
      {"validateFilters",
       [&] {
         // The texts line up with the inputs: empty for the good pattern, a reason for the
         // unclosed bracket.
         const auto texts = await(controller->validateFilters({"^HK", "(unclosed"}));
         EXPECT_EQ(texts[0], "");
         EXPECT_NE(texts[1], "");
       }},
      {"encodeShareLinks",
       [&] {
         EXPECT_EQ(await(controller->encodeShareLinks({ssNode})).at(0).rfind("ss://", 0), 0u);
       }},
      {"decodeShareLinks",
       [&] {
         const auto decoded =
             await(controller->decodeShareLinks({"trojan://pw@t.example.com:443#A", "junk"}));
         // Each input has its own list, so junk gives an empty one and does not fail the whole
         // call.
         EXPECT_EQ(decoded.at(0).size(), 1u);
         EXPECT_TRUE(decoded.at(1).empty());
       }},
      {"getTraffic", [&] { EXPECT_EQ(await(controller->getTraffic(false)), Traffic{}); }},
      {"getTotalTraffic", [&] { EXPECT_EQ(await(controller->getTotalTraffic(true)), Traffic{}); }},
      {"resetTraffic", [&] { controller->resetTraffic(); }},
      {"getConnections", [&] { EXPECT_TRUE(await(controller->getConnections()).empty()); }},
      {"closeConnections", [&] { await(controller->closeConnections()); }},
      {"resetConnections", [&] { await(controller->resetConnections()); }},
      {"clearDnsCache", [&] { EXPECT_TRUE(await(controller->clearDnsCache())); }},
      {"closeConnection", [&] { await(controller->closeConnection("no-such-id")); }},
      {"getExternalProviders",
       [&] { EXPECT_TRUE(await(controller->getExternalProviders()).empty()); }},
      {"getExternalProvider",
       [&] { EXPECT_FALSE(await(controller->getExternalProvider("none"))); }},
      {"updateExternalProvider",
       [&] { EXPECT_NE(await(controller->updateExternalProvider("none")), ""); }},
      {"updateGeoData",
       [&] {
         EXPECT_NE(await(controller->updateGeoData("GEOIP")).find("no download address"),
                   std::string::npos);
       }},
      {"compileRuleSet",
       [&] {
         // The kind and the format are worked out from the content: plain lines of domain names
         // give domain and text.
         EXPECT_EQ(await(controller->compileRuleSet("ads.txt")),
                   std::make_pair(std::string("domain"), std::string("text")));
       }},
      {"dumpRuleSet",
       [&] {
         // Reads the .mrs file that the compileRuleSet step wrote, so it must run after it. The
         // dump gives back the two lines of ads.txt.
         EXPECT_EQ(await(controller->dumpRuleSet(
                       (scratch.path() / "providers/rules/ads.txt.mrs").string())),
                   "ads.example.com\ntracker.example.net\n");
         // The profile is a YAML file and not a compiled rule set, so the call fails with the
         // core's own code.
         EXPECT_EQ(failureOf(controller->dumpRuleSet(path)), "rule_set_invalid");
       }},
      {"startLog",
       [&] {
         controller->startLog();
         await(controller->isInit());  // any later call is logged
         spinUntil([&] { return hasEvent(CoreEventType::log); });
       }},
      {"stopLog", [&] { controller->stopLog(); }},
      {"stopListener", [&] { EXPECT_TRUE(await(controller->stopListener())); }},
      {"startListener", [&] { EXPECT_TRUE(await(controller->startListener())); }},
      {"serviceCheck",
       [&] {
         ServiceCheckParams params{
             "DIRECT",
             {"probe"},
             3000,
             {ServiceCheckProbe{"probe", origin.url("/generate_204"), 399, false}}};
         // One probe was asked for, so one item comes back; its route is DIRECT to the local
         // origin.
         const auto items = await(controller->serviceCheck(params));
         ASSERT_EQ(items.size(), 1u);
         EXPECT_EQ(items[0].status, "available");
       }},
      {"outboundIp",
       [&] {
         OutboundIpParams params;
         params.proxyName = "DIRECT";
         params.urls = {origin.url("/ip")};
         params.timeout = 3000;
         params.verbatim = true;
         const auto result = await(controller->outboundIp(params));
         ASSERT_TRUE(result);
         // Body and status are passed on just as the local origin served them.
         EXPECT_EQ(result->body, "203.0.113.7");
         EXPECT_EQ(result->statusCode, 200);
       }},
      {"watchRoute",
       [&] {
         // Watching has to start before the selection changes, or the change would raise no event
         // to wait for.
         const auto snapshot = await(controller->watchRoute(true));
         ASSERT_TRUE(snapshot);
         EXPECT_GT(snapshot->coreEpoch, 0);
         await(controller->changeProxy(ChangeProxyParams{"Proxy", "node"}));
         spinUntil([&] { return hasEvent(CoreEventType::routeChanged); });
       }},
      {"checkRoutes",
       [&] {
         CheckRoutesParams params;
         params.routes = {{RouteHit{"a.test", "Proxy", "node"}},
                          {RouteHit{"a.test", "Proxy", "DIRECT"}}};
         // The group has been on node since the watchRoute step, so the route through node holds
         // and the one through DIRECT does not. The flags follow the order of the routes.
         const auto check = await(controller->checkRoutes(params));
         ASSERT_TRUE(check);
         EXPECT_EQ(check->held, (std::vector<bool>{true, false}));
       }},
      {"clearEffect", [&] { EXPECT_EQ(await(controller->clearEffect(1)), ""); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.method);
    // A fatal assertion inside a check leaves only that lambda, so the later steps still run; the
    // scoped trace names the step that failed.
    step.check();
  }
  // A method the core does not know keeps the protocol's answer.
  EXPECT_EQ(failureOf(service->invokeMethod(CoreMethod::probe)), "unsupported_method");

  // The trace shows the calls really went out: every method the facade sends but "crash",
  // which has its own test. The two unobserved ones are confirmed by a later call.
  await(controller->isInit());
  const std::set<std::string> received = receivedMethods();
  for (const auto& step : steps) EXPECT_TRUE(received.count(step.method)) << step.method;
  // No step carries this name, so the loop above does not cover it.
  EXPECT_TRUE(received.count("initClash"));
}

TEST_F(FacadeE2e, CrashEndsTheCoreWithOneCrashEvent) {
  const auto answer = controller->crash();
  spinUntil([&] { return answer.isReady(); });
  // The core dies while answering, so the future may hold a value or an error; all that matters
  // here is that the caller is not left waiting.
  answer.ignore();
  // The crash event comes by its own way, so it may follow the settled answer.
  spinUntil([&] { return !crashes.empty(); });
  EXPECT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].type, CoreEventType::crash);
}

}  // namespace
}  // namespace tw::core::test
