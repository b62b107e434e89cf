// The shop's entry points over scripted ports: which views they open in which order, when they
// fall back to the renewal web page, and which alerts they show instead of opening anything.
#include <gtest/gtest.h>

#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "shop_bench.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shop/shop_entry.h"
#include "views/shop/shop_snapshot.h"

namespace tw::shop::test {
namespace {

using views::PageId;
using views::ViewResult;

// Runs openShop and openTrafficShop with their ports replaced by functions that record the call
// and answer at once, so a case is over when the call returns. An Entry holds the script (`shop`,
// `closesWith`, `webLink`) and the log (`opened`, `alerts`, `errors`, `invalidations`). A test
// fills the script, passes ports() to the entry point and compares the log. The port functions
// capture the Entry's address, so it must stay in place and outlive the ports it handed out.
struct Entry {
  std::optional<gateway::ShopInfo> shop;  // none: the load fails
  // What each view answers when it closes. A view not listed closes with no answer, as if the user
  // had dismissed it.
  std::map<PageId, ViewResult> closesWith;
  gateway::WebLinkOutcome webLink = gateway::WebLinkOpened{};

  std::vector<std::string> opened;  // the views, and "web <fallback>" for the web page
  std::vector<std::string> alerts;
  std::vector<std::string> errors;
  int invalidations = 0;
  ScriptedShop scripted;

  ShopEntryPorts ports() {
    // A copy of the scripted services, so that two functions can be replaced here while the rest
    // stay as they were.
    auto s = std::make_shared<ShopServices>(*scripted.services());
    s->fetchShop = [this] {
      if (!shop)
        return async::makeFailedFuture<gateway::ShopInfo>(
            std::make_exception_ptr(gateway::GatewayUnreachableException({})));
      return async::makeReadyFuture(*shop);
    };
    s->invalidateShop = [this] { ++invalidations; };
    ShopEntryPorts p;
    p.services = s;
    p.open = [this](PageId kind, views::ViewArgs args) {
      std::string what(views::pageInfo(kind).name);
      // A sheet gets the loaded shop data itself.
      if (auto* snap = qobject_cast<ShopSnapshot*>(args.subject)) {
        // Reading `*shop` is valid here because a snapshot is made from loaded data, and the load
        // succeeds only when `shop` is set.
        EXPECT_EQ(snap->shop(), *shop);
        // The view that is opened takes over the snapshot. No view exists here, so the port has to
        // delete it.
        delete snap;
      }
      // The mode is logged for the shop page alone; the sheets appear by name only.
      if (kind == PageId::ShopPage) what += " mode " + std::to_string(args.mode);
      opened.push_back(what);
      auto it = closesWith.find(kind);
      return async::makeReadyFuture<ViewResult>(it == closesWith.end() ? std::nullopt : it->second);
    };
    p.openWebLink = [this](std::optional<std::string> fallback) {
      // A dash stands for "no fallback given", which keeps that case apart from an empty address.
      opened.push_back("web " + fallback.value_or("-"));
      return async::makeReadyFuture(webLink);
    };
    p.showError = [this](std::exception_ptr e) {
      // Stores the text a user would read, not the exception, so tests can check that no internals
      // leak into it.
      errors.push_back(views::gatewayErrorText(e, *currentAppLocalizations()).toStdString());
    };
    p.alert = [this](const QString& text) { alerts.push_back(text.toStdString()); };
    return p;
  }
};

gateway::AccountCard cardWith(std::optional<std::string> renewUrl, std::string hint = "") {
  gateway::AccountCard card;
  card.renewUrl = std::move(renewUrl);
  card.renewHint = std::move(hint);
  return card;
}

const gateway::Json kRunningPremium = {{"plan", "premium"}, {"running", true}};

class ShopEntries : public ::testing::Test {
 protected:
  // The expected texts are English, so that language is loaded before any entry point builds one.
  ShopEntries() { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
};

TEST_F(ShopEntries, OpenShopOpensTheViewsInOrder) {
  const auto renewing = shopOf(kRunningPremium);
  const auto planless = shopOf({{"running", true}});
  struct Case {
    const char* name;
    gateway::ShopInfo shop;
    bool renew;
    std::map<PageId, ViewResult> closesWith;
    std::vector<std::string> opened;
  };
  // Renewing opens the sheet first, and its answer decides what follows: the shop page, the
  // traffic sheet, or nothing when it is dismissed. Without a plan there is nothing to renew, so
  // the shop page opens directly even though renewing was asked for.
  const std::vector<Case> cases = {
      {"buying", renewing, false, {}, {"The shop page mode 0"}},
      {"renewing, on to the shop",
       renewing,
       true,
       {{PageId::RenewSheet, views::ViewAnswer{.next = PageId::ShopPage}}},
       {"The renewal sheet", "The shop page mode 0"}},
      {"renewing, on to traffic",
       renewing,
       true,
       {{PageId::RenewSheet, views::ViewAnswer{.next = PageId::TrafficSheet}}},
       {"The renewal sheet", "The traffic sheet"}},
      {"renewal dismissed", renewing, true, {}, {"The renewal sheet"}},
      {"renewing without a plan", planless, true, {}, {"The shop page mode 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry e;
    e.shop = c.shop;
    e.closesWith = c.closesWith;
    auto done = openShop(e.ports(), cardWith("https://store.example/renew"), c.renew);
    // Holds without any waiting because the ports answer with futures that are already complete.
    ASSERT_TRUE(done.hasValue());
    EXPECT_EQ(e.opened, c.opened);
    // Exactly one invalidation in each case, including the dismissed sheet: it doesn't depend on
    // whether something was bought.
    EXPECT_EQ(e.invalidations, 1) << "screens watching the shop data load them again";
    EXPECT_TRUE(e.alerts.empty());
    EXPECT_TRUE(e.errors.empty());
  }
}

// Without shop data the entry falls back to the renewal web page: the card's store page as the
// fallback, and the gateway's "unavailable" as an alert in the user's language.
TEST_F(ShopEntries, AFailedShopLoadFallsBackToTheRenewalPage) {
  struct Case {
    const char* name;
    std::optional<gateway::AccountCard> card;
    gateway::WebLinkOutcome outcome;
    std::vector<std::string> opened;
    std::vector<std::string> alerts;
  };
  const std::string unavailable =
      "Online renewal isn't available right now. Please contact your store.";
  // Only the "unavailable" outcome raises an alert. The gateway's Chinese message is replaced by
  // the English text, and the store's hint, if there is one, follows after a blank line.
  const std::vector<Case> cases = {
      {"with the store's page",
       cardWith("https://store.example/renew"),
       gateway::WebLinkFellBack{},
       {"web https://store.example/renew"},
       {}},
      {"without a card", std::nullopt, gateway::WebLinkOpened{}, {"web -"}, {}},
      {"unavailable, with the store's hint",
       cardWith(std::nullopt, "Call 555-0100"),
       gateway::WebLinkUnavailable{"暂不可用"},
       {"web -"},
       {unavailable + "\n\nCall 555-0100"}},
      {"unavailable, no hint",
       cardWith(std::nullopt),
       gateway::WebLinkUnavailable{"暂不可用"},
       {"web -"},
       {unavailable}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `shop` is left empty, and that is what makes the load fail in each of these cases.
    Entry e;
    e.webLink = c.outcome;
    auto done = openShop(e.ports(), c.card, true);
    ASSERT_TRUE(done.hasValue());
    EXPECT_EQ(e.opened, c.opened);
    EXPECT_EQ(e.alerts, c.alerts);
    // No shop view was opened, so there is nothing to load again.
    EXPECT_EQ(e.invalidations, 0);
  }
}

TEST_F(ShopEntries, AWebPageThatCannotOpenShowsTheFailure) {
  Entry e;
  auto ports = e.ports();
  // Replaces the one port after ports() has built the set; the others still write to `e`, which is
  // how the error is seen below.
  ports.openWebLink = [](std::optional<std::string>) {
    return async::makeFailedFuture<gateway::WebLinkOutcome>(
        std::make_exception_ptr(gateway::WebLinkLaunchException()));
  };
  ASSERT_TRUE(openShop(ports, std::nullopt).hasValue()) << "a failure never reaches the caller";
  ASSERT_EQ(e.errors.size(), 1u);
  EXPECT_EQ(e.errors[0].find("WebLinkLaunchException"), std::string::npos)
      << "no exception text reaches the user: " << e.errors[0];
}

// In the service's own language the alert is the store's hint, else the gateway's own message.
TEST_F(ShopEntries, UnavailableRenewalInTheServiceLanguage) {
  // The last argument says that the user reads the service's own language. The gateway's message
  // then needs no replacement, but a hint from the store still wins over it.
  EXPECT_EQ(renewalUnavailableText(cardWith(std::nullopt), "暂不可用", true).toStdString(),
            "暂不可用");
  EXPECT_EQ(
      renewalUnavailableText(cardWith(std::nullopt, "请联系门店"), "暂不可用", true).toStdString(),
      "请联系门店");
}

TEST_F(ShopEntries, OpenTrafficShopOpensTheSheetOrSaysWhyNot) {
  struct Case {
    const char* name;
    std::optional<gateway::ShopInfo> shop;
    std::vector<std::string> opened;
    std::vector<std::string> alerts;
  };
  // An expired plan and a store's plan are turned away with an alert and no view. A running plan
  // with no packs on sale goes to the shop page instead of an empty sheet, and missing shop data
  // takes the same web page route as openShop.
  const std::vector<Case> cases = {
      {"running with a plan", shopOf(kRunningPremium), {"The traffic sheet"}, {}},
      {"no packs",
       shopOf(kRunningPremium, {{"packs", gateway::Json::array()}}),
       {"The shop page mode 0"},
       {}},
      {"expired",
       shopOf({{"plan", "premium"}, {"running", false}}),
       {},
       {"Your plan has expired. Renew it first."}},
      {"a store's plan",
       shopOf({{"running", true}}),
       {},
       {"For this plan, traffic is added in a store. Please contact your store."}},
      {"no shop data", std::nullopt, {"web https://store.example/renew"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry e;
    e.shop = c.shop;
    auto done = openTrafficShop(e.ports(), cardWith("https://store.example/renew"));
    ASSERT_TRUE(done.hasValue());
    EXPECT_EQ(e.opened, c.opened);
    EXPECT_EQ(e.alerts, c.alerts);
  }
}

}  // namespace
}  // namespace tw::shop::test
