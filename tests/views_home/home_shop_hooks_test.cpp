// Home's shop hooks as the app binds them: a tap on renew or on add traffic goes through the
// view-request host to the shop's entry, which loads the shop and opens the renewal or traffic
// sheet; the renewal sheet's "Add traffic" hands on to the traffic sheet.
#include <gtest/gtest.h>

#include "../views_shop/shop_bench.h"
#include "home_fixture.h"
#include "l10n/app_localizations.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "views/home/site_table.h"

// The QML plugins are imported once, by the program's other test file.
namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Home on the root navigator with the shell's view-request host beside it.
constexpr char kHome[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Home
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
Rectangle {
    color: Theme.colors.surface
    ViewSizeReporter { anchors.fill: parent }
    Navigator {
        anchors.fill: parent
        initialPage: Component {
            Item {
                HomeView { anchors.fill: parent }
                ViewRequestHost { table: NavShellPages {} }
            }
        }
    }
    PopupLayer { anchors.fill: parent }
}
)";

struct ShopHooks : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  std::shared_ptr<FakeNeighbours> n = std::make_shared<FakeNeighbours>();
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<FakeExitIps> exits = std::make_shared<FakeExitIps>();
  std::shared_ptr<std::vector<std::string>> dismissed =
      std::make_shared<std::vector<std::string>>();
  shop::test::ScriptedShop scripted;
  int fetches = 0;
  Recorded shown;
  UserMessenger* previous = globalState().messenger;
  TipDialog dialogs;
  // Made once the fixture's scheduler is in place: the actions are read from a container.
  ViewFixture f{QSize(1000, 800), [this] { return overrides(); }};
  std::unique_ptr<ShellRoot> root;

  std::vector<state::Override> overrides() {
    // The actions the app binds, read from a container without overrides.
    state::Container plain;
    const home::HomeActions bound = plain.read(home::homeActionsProvider);
    auto o = homeOverrides(n, core, exits, dismissed, &bound);
    o.push_back(home::faviconLookupProvider.overrideWithValue(
        [](const std::string&) { return std::string(); }));
    auto services = std::make_shared<shop::ShopServices>(*scripted.services());
    services->fetchShop = [this] {
      ++fetches;
      return async::makeReadyFuture(shop::test::shopOf({{"plan", "premium"},
                                                        {"running", true},
                                                        {"period", "yearly"},
                                                        {"seats", {{"phone", 2}}}}));
    };
    o.push_back(shop::shopServicesProvider.overrideWithValue(
        std::shared_ptr<const shop::ShopServices>(services)));
    return o;
  }
  void SetUp() override {
    globalState().messenger = &shown;
    ShellRoot::Parts parts;
    parts.tipDialog = &dialogs;
    root = std::make_unique<ShellRoot>(f.container(), parts);
    ShellRoot::install(&f.engine(), root.get());
    GatewaySessionState s;
    s.ready = s.signedIn = true;
    gateway::GatewayAccount a;
    a.planName = "Premium";
    a.expiresAt = kTestNow + 48h;
    s.account = a;
    f.container().notifier(gatewaySessionProvider).setValue(s);
    gateway::AccountCard card;
    card.planName = "Premium";
    card.expiresAt = kTestNow + 5 * 24h;
    card.traffic = {3LL << 30, 10LL << 30, 7LL << 30, false};
    card.accountTraffic = {95LL << 30, 100LL << 30, 5LL << 30, false};
    card.resetPeriod = gateway::ResetPeriod::monthly;
    card.nextResetAt = kTestNow + 12 * 24h;
    f.container().notifier(testCardProvider).setValue(card);
    ASSERT_TRUE(f.load(kHome));
    f.advance(600ms);
  }
  void TearDown() override {
    f.unload();
    globalState().messenger = previous;
  }
  void answerQuotes(std::int64_t total) {
    while (!scripted.quotes.empty()) {
      scripted.quotes.front().answer.setValue(shop::test::quoteOf(total));
      scripted.quotes.pop_front();
    }
    f.advance(100ms);
  }
  bool showing(const char* name) {
    QQuickItem* item = f.find(name);
    return item && item->isVisible();
  }
};

TEST_F(ShopHooks, EachHookOpensItsSheet) {
  struct Case {
    const char* button;
    const char* sheet;
  };
  for (const Case& c : std::vector<Case>{{"expiryRenew", "renewSheet"},
                                         {"renewButton", "renewSheet"},
                                         {"trafficAdd", "trafficSheet"}}) {
    SCOPED_TRACE(c.button);
    QQuickItem* button = f.find(c.button);
    ASSERT_NE(button, nullptr) << "home offers it";
    ASSERT_TRUE(button->isVisible());
    const int before = fetches;
    f.click(button);
    f.advance(800ms);
    EXPECT_EQ(fetches, before + 1) << "the entry loads the shop afresh";
    ASSERT_TRUE(showing(c.sheet)) << ::testing::PrintToString(shown.errors);
    EXPECT_TRUE(shown.errors.empty()) << ::testing::PrintToString(shown.errors);
    // Dismissed, home is back as it was.
    ui::BaseNavigator::navigatorFor(f.find(c.sheet))->pop();
    f.advance(800ms);
    EXPECT_FALSE(showing(c.sheet));
  }
}

TEST_F(ShopHooks, TheRenewalSheetQuotesAndHandsOnToTraffic) {
  f.click(f.find("expiryRenew"));
  f.advance(800ms);
  ASSERT_TRUE(showing("renewSheet"));
  ASSERT_EQ(scripted.count("quote"), 1) << "quoted at once";
  EXPECT_NE(scripted.calls.back().find("\"period\":\"yearly\""), std::string::npos)
      << scripted.calls.back();
  QQuickItem* amount =
      f.findWhere([](QQuickItem* i) { return i->objectName() == "payAmount" && i->isVisible(); });
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->property("text").toString(), "—");
  answerQuotes(57600);
  EXPECT_EQ(amount->property("text").toString(), "¥576");
  EXPECT_EQ(f.find("renewPlan")->property("text").toString(), "Premium · Phones\u00A0×\u00A02");

  // The list scrolls under its bar's edge: the user scrolls to its end first.
  QQuickItem* scroll = f.find("renewScroll");
  ASSERT_NE(scroll, nullptr);
  scroll->setProperty(
      "contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
  f.advance(100ms);
  f.click(f.find("renewAddTraffic"));
  f.advance(1000ms);
  EXPECT_FALSE(showing("renewSheet"));
  ASSERT_TRUE(showing("trafficSheet"));
  EXPECT_TRUE(showing("pack_1024"));
  EXPECT_EQ(fetches, 1) << "the traffic sheet reuses the loaded shop";
}

}  // namespace
}  // namespace tw::test
