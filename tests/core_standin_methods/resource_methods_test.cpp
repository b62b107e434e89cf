// Providers, geo-data downloads and rule sets in the stand-in core.

#include <gtest/gtest.h>

#include "http_origin.h"
#include "standin_core_fixture.h"

namespace standin::test {
namespace {

using ResourceMethods = StandinCore;

// Runs the resource methods end to end: each test serves canned answers from an HttpOrigin, puts
// profiles or rule files under the temporary home, calls methods through the fixture's table and
// then checks answers, pushed events and the files left on disk. Provider and geo updates take
// their download addresses from the loaded configuration, so setupConfig has to succeed first;
// rule sets get theirs in the call itself. This helper reads a file back byte for byte and gives
// an empty string when it cannot be opened, so a missing file shows up as a mismatch.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Loading the profile already downloads both providers, so the explicit update further down is the
// second fetch of "sub" and adds a second event.
TEST_F(ResourceMethods, AnHttpProviderUpdateFetchesReloadsAndAnnouncesIt) {
  HttpOrigin origin;
  origin.route(
      "/sub",
      HttpOrigin::answer(
          200,
          "proxies:\n  - {name: p1, type: socks5, server: s.example.com, port: 1080}\n"
          "  - {name: p2, type: http, server: h.example.com, port: 3128}\n",
          "subscription-userinfo: upload=10; download=20; total=100; expire=1700000000\r\n"));
  // The status is 200 on purpose: the provider has to be turned down for its content, not for a
  // failed request.
  origin.route("/broken", HttpOrigin::answer(200, "nothing useful here\n"));
  const std::string profile = "proxy-providers:\n  sub: {type: http, url: \"" + origin.url("/sub") +
                              "\", path: ./proxies/sub.yaml}\n"
                              "  bad: {type: http, url: \"" +
                              origin.url("/broken") +
                              "\"}\n"
                              "proxy-groups:\n  - {name: Pool, type: select, use: [sub]}\n";
  // The arguments are built by hand because the fixture's setup() loads its own profile and could
  // not name these providers.
  const Json args = {{"selected-map", Json::object()},
                     {"base", {{"path", write("providers.yaml", profile)}, {"overlay", ""}}}};
  ASSERT_EQ(call("setupConfig", args), "");
  // The list is read by position and is expected in profile order, "sub" before "bad", which is
  // not alphabetical.
  Json providers = call("getExternalProviders");
  ASSERT_EQ(providers.size(), 2u);
  EXPECT_EQ(providers[0]["count"], 2);  // a missing file is fetched at load
  EXPECT_EQ(providers[1]["count"], 0);  // that download held no proxies
  EXPECT_EQ(providers[0]["vehicle-type"], "HTTP");
  // An event's data is the bare provider name. "bad" is absent because its download gave no
  // proxies.
  EXPECT_EQ(eventsOf("loaded"), std::vector<Json>{"sub"});
  EXPECT_EQ(providers[0]["type"], "Proxy");

  EXPECT_EQ(call("updateExternalProvider", "sub"), "");
  // The relative path in the profile is resolved against the home dir. "proxies:" is eight
  // characters long, hence the length compared.
  EXPECT_EQ(read(home / "proxies" / "sub.yaml").substr(0, 8), "proxies:");
  const Json sub = call("getExternalProvider", "sub");
  EXPECT_EQ(sub["count"], 2);
  EXPECT_EQ(sub["path"], (home / "proxies" / "sub.yaml").string());
  // The numbers come from the subscription-userinfo response header, with the keys capitalised:
  // upload=10 is answered as "Upload": 10.
  EXPECT_EQ(sub["subscription-info"],
            Json::parse(R"({"Upload": 10, "Download": 20, "Total": 100, "Expire": 1700000000})"));
  EXPECT_EQ(eventsOf("loaded"), (std::vector<Json>{"sub", "sub"}));
  // The group lists no proxies itself; "use: [sub]" has to expand to the provider's two, and each
  // proxy taken from there names its provider.
  const Json groups = call("getProxies")["proxies"];
  EXPECT_EQ(groups["Pool"]["all"], Json::array({"p1", "p2"}));
  EXPECT_EQ(groups["p1"]["provider-name"], "sub");

  // A download without proxies never replaces the file; unknown names answer a text.
  EXPECT_NE(call("updateExternalProvider", "bad").get<std::string>().find("holds no proxies"),
            std::string::npos);
  EXPECT_NE(call("updateExternalProvider", "nobody").get<std::string>(), "");
  EXPECT_EQ(call("getExternalProvider", "nobody"), nullptr);
}

// A provider's file never lies outside the home dir, however its path gets there: such a
// configuration is refused before anything is fetched, and an update re-checks the path.
TEST_F(ResourceMethods, ProviderPathsOutsideTheHomeDirAreRefused) {
  HttpOrigin origin;
  const std::string list = "proxies:\n  - {name: p1, type: socks5, server: s.example, port: 1}\n";
  // The origin would hand out a valid list, so an empty request log after the loop shows that the
  // refusal came before the fetch.
  origin.route("/p", HttpOrigin::answer(200, list));
  // A sibling that shares the home dir's name as a prefix: for a home of /tmp/x this is
  // /tmp/x-outside. A plain text comparison of prefixes would take it for a path inside home.
  const auto outside = home.parent_path() / (home.filename().string() + "-outside");
  std::filesystem::create_directories(outside);
  // Makes link/via.yaml look like a path below home although it resolves outside, so the check has
  // to follow links.
  std::filesystem::create_directory_symlink(outside, home / "link");
  // Each case leaves home by another way. "upward" is a rule provider, so both provider sections
  // are covered.
  struct Case {
    const char* label;
    std::string section;
    std::string entry;  // the rest of the provider's flow map
  } cases[] = {
      {"absolute", "proxy-providers", "path: " + (outside / "autostart/evil.desktop").string()},
      {"upward", "rule-providers",
       "behavior: domain, path: ../" + outside.filename().string() + "/up.yaml"},
      {"symlink", "proxy-providers", "path: link/via.yaml"},
      {"named out", "proxy-providers", "path: ''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Without a path the file is named after the provider.
    const std::string name = std::string(c.label) == "named out"
                                 ? "../../" + outside.filename().string() + "/evil"
                                 : std::string("hostile");
    // The entry lands at the end of the flow map, after the url. "upward" becomes a provider
    // 'hostile' under rule-providers with "behavior: domain, path: ../x-outside/up.yaml" for a
    // home named x.
    const std::string profile = c.section + ":\n  '" + name + "': {type: http, url: \"" +
                                origin.url("/p") + "\", " + c.entry + "}\n";
    const Json args = {{"selected-map", Json::object()},
                       {"base", {{"path", write("hostile.yaml", profile)}, {"overlay", ""}}}};
    EXPECT_NE(call("setupConfig", args).get<std::string>().find("not subpath of home directory"),
              std::string::npos);
    // Validating the same file must also give an error text, so a profile is not reported as good
    // and then refused at set-up.
    EXPECT_NE(call("validateConfig", write("hostile.yaml", profile)).get<std::string>(), "");
  }
  // Covers both calls of all four cases at once, since the origin and the outside folder are
  // shared by the loop.
  EXPECT_TRUE(origin.requests().empty());
  EXPECT_TRUE(std::filesystem::is_empty(outside));

  // Loaded while the folder was its own; by the update it has become a link out.
  const std::string profile = "proxy-providers:\n  sub: {type: http, url: \"" + origin.url("/p") +
                              "\", path: ./swapped/sub.yaml}\n";
  const Json args = {{"selected-map", Json::object()},
                     {"base", {{"path", write("fine.yaml", profile)}, {"overlay", ""}}}};
  ASSERT_EQ(call("setupConfig", args), "");
  ASSERT_TRUE(std::filesystem::exists(home / "swapped" / "sub.yaml"));
  // The real folder has to go first, because creating a symlink fails when the name is already
  // taken.
  std::filesystem::remove_all(home / "swapped");
  std::filesystem::create_directory_symlink(outside, home / "swapped");
  EXPECT_NE(call("updateExternalProvider", "sub").get<std::string>().find("not subpath"),
            std::string::npos);
  // The file would have landed here through the new link, had the update relied on the check made
  // at load.
  EXPECT_TRUE(std::filesystem::is_empty(outside));
  // The fixture removes just the home dir, so this sibling has to be cleaned up by the test.
  std::filesystem::remove_all(outside);
}

TEST_F(ResourceMethods, GeoUpdatesReportProgressSkipsAndErrors) {
  HttpOrigin origin;
  origin.route("/geoip.dat", HttpOrigin::answer(200, "GEO-BYTES"));
  // Only two addresses are given, which is what makes the ASN request below fail. Nothing is
  // routed at /missing, so the origin answers it with 404.
  const std::string overlay = "geox-url:\n  geoip: \"" + origin.url("/geoip.dat") +
                              "\"\n  geosite: \"" + origin.url("/missing") + "\"\n";
  ASSERT_EQ(setup(overlay), "");
  EXPECT_EQ(call("updateGeoData", "GEOIP"), "");
  EXPECT_EQ(read(home / "GEOIP.dat"), "GEO-BYTES");
  EXPECT_EQ(call("updateGeoData", "GEOIP"), "");  // the same bytes again
  // The call still answers an empty text although the download fails; the failure is reported in
  // the closing event instead.
  EXPECT_EQ(call("updateGeoData", "GEOSITE"), "");
  // Each update pushes a starting and a closing event, so three updates give six: 0 and 1 for the
  // first download, 2 and 3 for the unchanged one, 4 and 5 for the 404. The odd positions carry
  // the outcome.
  const auto updates = eventsOf("geoUpdate");
  ASSERT_EQ(updates.size(), 6u);
  EXPECT_EQ(updates[0], Json::parse(R"({"type": "GEOIP", "updating": true})"));
  EXPECT_EQ(updates[1], Json::parse(R"({"type": "GEOIP", "updating": false})"));
  EXPECT_EQ(updates[3]["skipped"], true);
  EXPECT_EQ(updates[5]["type"], "GEOSITE");
  EXPECT_NE(updates[5]["error"].get<std::string>().find("404"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home / "GEOSITE.dat"));
  // A missing address or an unknown kind is told in the answer itself, unlike a failed download.
  EXPECT_NE(call("updateGeoData", "ASN").get<std::string>().find("no download address"),
            std::string::npos);
  EXPECT_NE(call("updateGeoData", "MOON").get<std::string>().find("unknown"), std::string::npos);
}

// A rule set or geo file is fetched under the core's download cap and only over http(s): an
// answer that says it is larger, or a local file's address, fails and leaves the file as it was.
TEST_F(ResourceMethods, DownloadsPastTheCapOrFromAFileFailAndKeepTheOldFile) {
  HttpOrigin origin;
  // The header announces 100000000 bytes while the body is a short, valid rule set. The announced
  // length alone must make the download fail; judged by its content it would pass.
  origin.route("/huge",
               "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n"
               "Connection: close\r\n\r\npayload:\n  - DOMAIN,a.example\n");
  write("providers/rules/kept.yaml", "payload:\n  - DOMAIN,kept.example\n");
  for (const std::string& url : {origin.url("/huge"), std::string("file:///etc/hostname")}) {
    SCOPED_TRACE(url);
    // An existing copy does not turn a failed fetch into a success: the caller gets the error and
    // the old file stays as it was.
    EXPECT_EQ(failure("compileRuleSet", Json{{"name", "kept.yaml"}, {"url", url}}),
              "rule_set_fetch_failed");
    EXPECT_EQ(read(home / "providers/rules/kept.yaml"), "payload:\n  - DOMAIN,kept.example\n");
    // The same failure without an earlier file must not leave an empty or partial one behind.
    EXPECT_EQ(failure("compileRuleSet", Json{{"name", "new.yaml"}, {"url", url}}),
              "rule_set_fetch_failed");
    EXPECT_FALSE(std::filesystem::exists(home / "providers/rules/new.yaml"));
  }

  write("GEOIP.dat", "OLD");
  write("GEOSITE.dat", "OLD");
  const std::string overlay =
      "geox-url:\n  geoip: \"" + origin.url("/huge") + "\"\n  geosite: \"file:///etc/hostname\"\n";
  ASSERT_EQ(setup(overlay), "");
  EXPECT_EQ(call("updateGeoData", "GEOIP"), "");
  EXPECT_EQ(call("updateGeoData", "GEOSITE"), "");
  const auto updates = eventsOf("geoUpdate");
  ASSERT_EQ(updates.size(), 4u);
  // Positions 1 and 3 are the closing events of the two updates. value() gives an empty text when
  // "error" is absent, so a missing error fails the check instead of throwing.
  EXPECT_NE(updates[1].value("error", "").find("too large"), std::string::npos) << updates[1];
  EXPECT_NE(updates[3].value("error", ""), "") << updates[3];
  EXPECT_EQ(read(home / "GEOIP.dat"), "OLD");
  EXPECT_EQ(read(home / "GEOSITE.dat"), "OLD");
}

TEST_F(ResourceMethods, RuleSetsCompileByBehaviourAndDumpBack) {
  HttpOrigin origin;
  // The comment line between the two ranges has to be dropped; the dump below shows just the
  // ranges.
  origin.route("/cidr.txt", HttpOrigin::answer(200, "10.0.0.0/8\n# a comment\n2001:db8::/32\n"));
  struct Case {
    const char* name;
    std::string text;  // written first; empty: fetched from the origin
    const char* behavior;
    const char* format;
    bool compiled;
  };
  const Case cases[] = {
      {"domains.yaml", "payload:\n  - '+.example.com'\n  - plain.example.org\n", "domain", "yaml",
       true},
      {"cidr.txt", "", "ipcidr", "text", true},
      {"classical.yaml", "payload:\n  - DOMAIN-SUFFIX,example.com\n  - IP-CIDR,10.0.0.0/8\n",
       "classical", "yaml", false},
  };
  for (const auto& c : cases) {
    const std::string path = (home / "providers" / "rules" / c.name).string();
    if (!c.text.empty()) write(std::string("providers/rules/") + c.name, c.text);
    // An empty url makes the method work on the file already in providers/rules, while a given one
    // downloads it under that name first.
    const Json args = {{"name", c.name}, {"url", c.text.empty() ? origin.url("/cidr.txt") : ""}};
    const Json answer = call("compileRuleSet", args);
    EXPECT_EQ(answer, (Json{{"behavior", c.behavior}, {"format", c.format}})) << c.name;
    // Domain and address sets get a compiled file next to the source, named by adding ".mrs" to
    // the full name, as in cidr.txt.mrs. A classical set is recognised too but gets none.
    EXPECT_EQ(std::filesystem::exists(path + ".mrs"), c.compiled) << c.name;
  }
  EXPECT_EQ(call("dumpRuleSet", (home / "providers/rules/cidr.txt.mrs").string()),
            "10.0.0.0/8\n2001:db8::/32\n");
  // The compiled file reads back as a rule set of its own.
  EXPECT_EQ(call("compileRuleSet", Json{{"name", "cidr.txt.mrs"}, {"url", ""}}),
            (Json{{"behavior", "ipcidr"}, {"format", "mrs"}}));

  struct Refusal {
    const char* name;
    const char* text;
    const char* code;
  };
  // One file for each way the content can be refused: no rules left after comments, domains and
  // address ranges together, and a line that is neither.
  const Refusal refusals[] = {
      {"empty.txt", "# nothing\n", "rule_set_empty"},
      {"mixed.txt", "example.com\n10.0.0.0/8\n", "rule_set_mixed"},
      {"odd.txt", "exa mple!\n", "rule_set_invalid"},
  };
  for (const auto& r : refusals) {
    write(std::string("providers/rules/") + r.name, r.text);
    EXPECT_EQ(failure("compileRuleSet", Json{{"name", r.name}, {"url", ""}}), r.code) << r.name;
  }
  // A name that climbs out of the rules folder is treated as a bad argument, not as a faulty rule
  // set.
  EXPECT_EQ(failure("compileRuleSet", Json{{"name", "../escape"}, {"url", ""}}),
            "invalid_arguments");
  EXPECT_EQ(failure("compileRuleSet", Json{{"name", "gone.txt"}, {"url", origin.url("/missing")}}),
            "rule_set_fetch_failed");
  // mixed.txt is still there from the loop above; being plain text and not a compiled set, it
  // cannot be dumped.
  EXPECT_EQ(failure("dumpRuleSet", (home / "providers/rules/mixed.txt").string()),
            "rule_set_invalid");
}

}  // namespace
}  // namespace standin::test
