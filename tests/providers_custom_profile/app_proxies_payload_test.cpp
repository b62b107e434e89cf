// The proxy list a profile built in the client sends: only listed proxies, dialers from the links,
// loops dropped.
#include <gtest/gtest.h>

#include "base/common_print.h"
#include "fixtures.h"
#include "providers/setup/app_proxies_payload.h"

namespace tw {
namespace {

using namespace testing_fixtures;

TEST(AppProxiesPayloadTest, SendsListedProxiesWithTheirLinkedDialersOnly) {
  std::vector<std::string> lines;
  commonPrint().setPrinter([&](const std::string& line) { lines.push_back(line); });
  CustomProxy stale = proxy(3, "c");
  stale.definition["dialer-proxy"] = "stored";  // never reaches the core
  const std::vector<CustomProxy> pool = {proxy(1, "a"), proxy(2, "b"), stale, proxy(4, "unlisted")};
  const std::vector<ProxyGroup> groups = {group(10, "G", {"a", "b"}),
                                          group(11, "H", {"c", "DIRECT"})};
  // a dials through G, which lists a: a loop. b dials through H: fine. unlisted's link is ignored.
  const std::map<int64_t, std::string> dialers = {{1, "G"}, {2, "H"}, {4, "G"}};

  const auto payload = appProxiesPayload(pool, dialers, groups);
  commonPrint().setPrinter(nullptr);

  ASSERT_EQ(payload.size(), 3u);
  EXPECT_EQ(payload[0]["name"], "a");
  EXPECT_FALSE(payload[0].contains("dialer-proxy"));
  EXPECT_EQ(payload[1]["dialer-proxy"], "H");
  EXPECT_EQ(payload[2]["name"], "c");
  EXPECT_FALSE(payload[2].contains("dialer-proxy"));
  const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Dropped the dialer of a: G leads back to it") != std::string::npos;
  });
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(AppProxiesPayloadTest, LaterProxyOfTheSameNameDecidesTheLink) {
  const std::vector<CustomProxy> pool = {proxy(1, "a"), proxy(2, "a")};
  const auto payload = appProxiesPayload(pool, {{2, "DIRECT"}}, {group(10, "G", {"a"})});
  ASSERT_EQ(payload.size(), 2u);
  EXPECT_EQ(payload[0]["dialer-proxy"], "DIRECT");
  EXPECT_EQ(payload[1]["dialer-proxy"], "DIRECT");
}

}  // namespace
}  // namespace tw
