#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/common_print.h"
#include "desktop/link/app_links.h"
#include "manager/link_manager.h"

namespace tw {
namespace {

using gateway::ActivationLink;
using gateway::DeviceLoginLink;
using gateway::GatewayLink;

struct Handled {
  std::vector<std::string> installs;
  std::vector<GatewayLink> gateways;
  std::vector<std::string> logs;
};

Handled handleOne(const std::string& uri) {
  Handled h;
  commonPrint().setPrinter([&](const std::string& line) { h.logs.push_back(line); });
  LinkManager::handle(
      uri, [&](const std::string& url) { h.installs.push_back(url); },
      [&](const GatewayLink& link) { h.gateways.push_back(link); });
  commonPrint().setPrinter({});
  return h;
}

TEST(LinkManager, SortsEachLinkIntoItsKind) {
  struct Case {
    std::string uri;
    std::optional<GatewayLink> gateway;
    std::optional<std::string> install;
    std::string logged;
  } cases[] = {
      {"tarnwick://activate?code=abcd-efgh",
       ActivationLink{"ABCDEFGH"},
       {},
       "onAppLink: tarnwick://activate"},
      {"tarnwick://device-login?code=ABCDEFGH",
       DeviceLoginLink{"ABCDEFGH"},
       {},
       "onAppLink: tarnwick://device-login"},
      // A code the normalisation refuses makes it an ordinary link, and "activate" is no install.
      {"tarnwick://activate?code=IIII-LLLL", {}, {}, "onAppLink: tarnwick://activate"},
      {"clash://install-config?url=%20%20", {}, {}, "onAppLink: clash://install-config"},
      {"any://install-config?url=%20https%3A%2F%2Fsub.example%2Fs%3Ftoken%3Dsecret%20",
       {},
       "https://sub.example/s?token=secret",
       "onAppLink: any://install-config"},
      {"tarnwick://install-config?name=x", {}, {}, "onAppLink: tarnwick://install-config"},
      {"http://INSTALL-CONFIG?url=https://a.example", {}, {}, "onAppLink: http://INSTALL-CONFIG"},
      {"http://user:pw@install-config:8080/?url=https://a.example",
       {},
       "https://a.example",
       "onAppLink: http://install-config"},
      {"not a link", {}, {}, "onAppLink: ://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    const Handled h = handleOne(c.uri);
    ASSERT_EQ(h.gateways.size(), c.gateway ? 1u : 0u);
    if (c.gateway) {
      EXPECT_EQ(h.gateways[0], *c.gateway);
    }
    ASSERT_EQ(h.installs.size(), c.install ? 1u : 0u);
    if (c.install) {
      EXPECT_EQ(h.installs[0], *c.install);
    }
    ASSERT_EQ(h.logs.size(), 1u);
    EXPECT_NE(h.logs[0].find(c.logged), std::string::npos) << h.logs[0];
    // Neither a code nor a subscription token ever reaches the log.
    EXPECT_EQ(h.logs[0].find('?'), std::string::npos) << h.logs[0];
    EXPECT_EQ(h.logs[0].find("pw"), std::string::npos) << h.logs[0];
  }
}

TEST(LinkManager, ListeningAgainHandlesEachLinkOnceAndDestroyStops) {
  AppLinks links;
  LinkManager manager([&](LinkManager::Listener l) { return links.listen(std::move(l)); });
  int installs = 0;
  auto onInstall = [&](const std::string&) { ++installs; };
  const std::string link = "x://install-config?url=https://a.example";

  links.add(link);  // arrives before anyone listens: kept for the first listener
  manager.initAppLinksListen(onInstall, {});
  EXPECT_EQ(installs, 1);
  manager.initAppLinksListen(onInstall, {});
  links.add(link);
  EXPECT_EQ(installs, 2);
  manager.destroy();
  links.add(link);
  EXPECT_EQ(installs, 2);
}

}  // namespace
}  // namespace tw
