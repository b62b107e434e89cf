// A group's filters through the real core process: the editor's check answers per filter, and a
// loaded group takes from its providers and include-all only what its filter, exclude-filter and
// exclude-type leave.
#include "facade_fixture.h"

namespace tw::core::test {
namespace {

TEST_F(FacadeE2e, GroupFiltersAreCheckedAndNarrowTheLoadedGroups) {
  const auto texts = await(controller->validateFilters({"(?i)^hk", "(unclosed", ""}));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "");
  EXPECT_NE(texts[1], "");
  EXPECT_EQ(texts[2], "");

  ASSERT_NO_FATAL_FAILURE(setupProfile(R"(mixed-port: 0
mode: rule
proxies:
  - {name: HK own, type: http, server: 127.0.0.1, port: 9}
  - {name: US own, type: socks5, server: 127.0.0.1, port: 9}
proxy-providers:
  sub: {type: inline, payload: [{name: HK 01, type: direct}, {name: hk trial, type: direct}, {name: JP 01, type: direct}]}
proxy-groups:
  - {name: HK, type: select, use: [sub], filter: "(?i)hk", exclude-filter: trial}
  - {name: NoHttp, type: select, include-all-proxies: true, exclude-type: "Http|direct"}
  - {name: Listed, type: select, proxies: [US own], use: [sub], filter: JP}
rules:
  - MATCH,HK
)"));
  const auto groups = await(
      controller->getProxiesGroups(origin.url("/generate_204"), {}, {}, ProxiesSortType::none));
  std::map<std::string, std::vector<std::string>> members;
  for (const auto& group : groups)
    for (const auto& proxy : group.all) members[group.name].push_back(proxy.name);
  EXPECT_EQ(members["HK"], (std::vector<std::string>{"HK 01"}));
  EXPECT_EQ(members["NoHttp"], (std::vector<std::string>{"US own"}));
  EXPECT_EQ(members["Listed"], (std::vector<std::string>{"US own", "JP 01"}));
}

}  // namespace
}  // namespace tw::core::test
