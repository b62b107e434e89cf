// The shop end to end against the loopback gateway process: the demo account buys a plan (five
// quick taps on a device count ask for one quote), pays the order by card (the payment page
// opens, the checkout polls until the service's control marks it paid, the paid notice shows
// once), then renews from home's hook in the renewal sheet and adds a traffic pack in the
// traffic sheet, each paid in the sheet's own checkout.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <filesystem>
#include <fstream>

#include "../views_gate/isolated_desk.h"
#include "../views_gate/standin_process.h"
#include "../views_gate/view_bench.h"
#include "base/app_path.h"
#include "gateway/gateway_deployment.h"
#include "gateway/io_gateway_transport.h"
#include "gateway/json_read.h"
#include "l10n/app_localizations.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "support/view_fixture.h"
#include "views/shared/home_actions.h"
#include "views/shared/view_requests.h"

#include "views/view_plugins.h"
// Drives the shop's QML views with simulated clicks while a separate gateway process answers the
// client, and checks the outcome both on screen and in that process's own state. SetUp starts the
// process, builds a container with its client, profiles and browser replaced, signs in, and only
// then loads the views. The tests read what happened from `shown` (message texts) and `opened`
// (links), and payByCard runs the same payment path for the plan, the renewal and the traffic
// pack. Answers arrive asynchronously, so waits for them go through pump, which gives up at a time
// limit.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::shop::test {
namespace {

using namespace std::chrono_literals;
using gateway::Json;

// The root navigator with the shell's view-request host on its first page.
constexpr char kRoot[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
Item {
    Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }
    Navigator {
        anchors.fill: parent
        initialPage: Component {
            Item { ViewRequestHost { table: NavShellPages {} } }
        }
    }
    PopupLayer { anchors.fill: parent }
}
)";

using Shown = views::test::ShownTexts;

class ShopEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    views::test::isolateDesk(dir.path());
    // The messenger is process-wide state: the old one is kept so that TearDown can put it back,
    // and until then message texts land in `shown`, where paidNotices counts them.
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
    // demo(), served() and control() all read this object's info(), so it has to exist before the
    // login below.
    standin = std::make_unique<views::test::StandinProcess>(dir.path());

    // Each client gets its own folder below the temporary directory; the second test puts its
    // phone under "/phone" so that the two don't share stored data.
    const std::string folder = dir.path().toStdString() + "/desk";
    fixture = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{
            gatewayClientProvider.overrideWithValue(views::test::deskGatewayClient(folder)),
            profilesProvider.overrideWithValue(ProfileList{}),
            gatewayProfileLibraryProvider.overrideWith([](state::Ref& ref) {
              // The functions below outlive this call, so they keep the container's address and
              // not the `ref` parameter. They read the provider when they are called, so a profile
              // added by update shows up in the next profiles() call.
              state::Container* c = &ref.container();
              auto library = std::make_shared<GatewayProfileLibrary>();
              library->profiles = [c] { return c->read(profilesProvider); };
              library->update = [c](Profile p) {
                ProfileList list = c->read(profilesProvider);
                list.push_back(std::move(p));
                c->notifier(profilesProvider).setValue(list);
                return async::makeReadyFuture();
              };
              library->remove = [](std::int64_t) { return async::makeReadyFuture(); };
              return std::shared_ptr<const GatewayProfileLibrary>(std::move(library));
            }),
            // The desktop's browser: the links the client hands it.
            externalLauncherProvider.overrideWithValue(
                ExternalLauncher([this](const std::string& url) {
                  // Records the link and reports success, so no real browser opens. payByCard
                  // notices a new payment page by this list growing.
                  opened.push_back(url);
                  return async::makeReadyFuture(true);
                }))},
        // Tall enough that the shop's device counts show without scrolling.
        QSize(900, 1400));
    auto& session = fixture->container().notifier(gatewaySessionProvider);
    // The future is dropped on purpose of the next line: readiness is read from the session state,
    // which the login needs first.
    session.start().ignore();
    ASSERT_TRUE(pump([&] { return state().ready; }));
    auto login = session.login(demo("identifier"), demo("password"));
    ASSERT_TRUE(pump([&] { return login.isReady(); }));
    // isReady() also holds for a login that failed, so the signed-in flag is what proves it
    // worked. The collected messages are printed as the likely reason.
    ASSERT_TRUE(state().signedIn) << ::testing::PrintToString(shown.texts);
    ASSERT_TRUE(fixture->load(kRoot));
    fixture->advance(300ms);
  }
  // The order matters: the views go before the container they read, and the container with its
  // client before the process that serves it. Resetting the fixture here also matters because
  // `shown` and `opened` are declared after it and would otherwise be destroyed first, while the
  // overrides still point into this object. SetUp can stop before the fixture exists, hence the
  // null check.
  void TearDown() override {
    if (fixture) fixture->unload();
    fixture.reset();
    standin.reset();
    globalState().messenger = previous_;
  }

  state::Container& container() { return fixture->container(); }
  const GatewaySessionState& state() { return container().read(gatewaySessionProvider); }
  std::string demo(const char* key) { return standin->info()["demo"][key].get<std::string>(); }
  // Returns true as soon as `done` holds and false once the limit runs out, so a caller that
  // depends on the condition must check the result. The predicate runs many times and must bear
  // being repeated.
  template <class Pred>
  bool pump(Pred done, std::chrono::milliseconds limit = 30s) {
    return fixture->pumpUntil(done, limit, 48ms, 2ms);
  }
  // An item counts only if it and its whole chain of parents are visible; otherwise the result is
  // null. It gives one item even where several share a name, which is why the sheets' pay buttons
  // are looked up by their bar instead.
  QQuickItem* visible(const QString& name) {
    return fixture->findWhere([&](QQuickItem* i) {
      if (i->objectName() != name || !i->isVisible()) return false;
      for (QQuickItem* p = i->parentItem(); p; p = p->parentItem())
        if (!p->isVisible()) return false;
      return true;
    });
  }
  // Gives null after pump's default 30 seconds, so a missing item fails the caller's assertion
  // instead of hanging the test.
  QQuickItem* waitFor(const QString& name) {
    QQuickItem* found = nullptr;
    pump([&] { return (found = visible(name)) != nullptr; });
    return found;
  }
  // How often the gateway served `path`.
  int served(const std::string& method, const std::string& path) {
    // The log is read from its start on every call, so the count covers the whole life of the
    // process. Callers take a count first and compare against it later.
    std::ifstream in(standin->info()["request_log"].get<std::string>());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      // A line that doesn't decode, such as one still being written, is skipped and can be counted
      // by a later call. Path and method must match exactly, so a single order's path never counts
      // towards another's.
      const auto entry = gateway::decodeJson(line);
      if (entry && entry->is_object() && entry->value("path", "") == path &&
          entry->value("method", "") == method)
        ++count;
    }
    return count;
  }
  // Talks to the process directly, past the client under test: a GET without a body, a POST with
  // one. The checks use EXPECT because ASSERT can't be used in a function that returns a value.
  Json control(const std::string& path, const Json& body = nullptr) {
    gateway::IoGatewayTransportOptions o;
    o.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    o.extraCaCertificates = gateway::GatewayDeployment::fromEnvironment().extraCaCertificates();
    gateway::IoGatewayTransport transport(o);
    gateway::GatewayRequest r;
    r.method = body.is_null() ? "GET" : "POST";
    r.url = standin->info()["base_url"].get<std::string>() + "/_control" + path;
    r.headers = {{"X-Control-Token", standin->info()["control_token"].get<std::string>()},
                 {"Content-Type", "application/json"}};
    if (!body.is_null()) r.body = body.dump();
    // The transport is a local, so the answer is awaited here, before it goes out of scope.
    auto answer = transport.send(r);
    EXPECT_TRUE(pump([&] { return answer.isReady(); }));
    EXPECT_EQ(answer.value().status(), 200) << path;
    return gateway::decodeJson(answer.value().body()).value_or(Json());
  }
  // The one order still waiting for its payment.
  std::string pendingTradeNo() {
    // Kept in a named value because the loop refers into it; looping over a part of the temporary
    // answer would leave the loop with a dangling reference.
    const Json state = control("/state");
    for (const Json& o : state["orders"])
      if (o.value("status", "") == "pending" || o.value("status", "") == "processing")
        return o.value("trade_no", "");
    return "";
  }
  // Counts exact matches of the English text over the whole test, so it grows with each purchase
  // and is only useful as a difference.
  int paidNotices() {
    return static_cast<int>(std::count(shown.texts.begin(), shown.texts.end(),
                                       std::string("Paid. Your plan is active.")));
  }
  // Pays the order by card: the payment page opens, the checkout polls until the control marks
  // the order paid, and the paid box shows. A checkout page asks for the method first; a sheet's
  // embedded checkout starts with the method chosen in the sheet.
  void payByCard(const char* step, bool choose) {
    SCOPED_TRACE(step);
    // Both lists carry over from earlier purchases. For the renewal one link and one notice are
    // already there, so the wait is for a second link and the final check expects two notices.
    const size_t links = opened.size();
    const int notices = paidNotices();
    if (choose) {
      QQuickItem* card = waitFor("method_card");
      ASSERT_TRUE(card) << ::testing::PrintToString(shown.texts);
      fixture->click(card);
      fixture->advance(300ms);
      fixture->click(visible("checkoutPay"));
    }
    ASSERT_TRUE(pump([&] { return opened.size() > links; }))
        << ::testing::PrintToString(shown.texts);
    // rfind with position 0 looks only at the start of the string, so this is a prefix test.
    EXPECT_EQ(opened.back().rfind("https://", 0), 0u) << opened.back();
    ASSERT_TRUE(waitFor("checkoutWaiting"));
    // The number comes from the gateway's state and not from the screen, and it names the order
    // both for the poll count and for the control call.
    const std::string tradeNo = pendingTradeNo();
    ASSERT_FALSE(tradeNo.empty());
    // Polling runs while the card page is open: the order is asked for again.
    const std::string orderPath = "/v1/shop/orders/" + tradeNo;
    // Counted only after the waiting box shows, so the next request for this order is a poll made
    // while the checkout waits.
    const int polls = served("GET", orderPath);
    ASSERT_TRUE(pump([&] { return served("GET", orderPath) > polls; }));
    EXPECT_FALSE(visible("checkoutPaid")) << "not paid before the control says so";
    control("/orders/pay", {{"trade_no", tradeNo}});
    ASSERT_TRUE(waitFor("checkoutPaid")) << ::testing::PrintToString(shown.texts);
    // Runs on well past the paid box, so that a later poll raising the notice again would be
    // caught by the count below.
    fixture->advance(7s);
    EXPECT_EQ(paidNotices(), notices + 1) << "the paid notice shows once";
  }

  // Declared first and so destroyed last, after the process and the fixture whose folders lie in
  // it.
  QTemporaryDir dir;
  std::unique_ptr<views::test::StandinProcess> standin;
  std::unique_ptr<tw::test::ViewFixture> fixture;
  Shown shown;
  std::vector<std::string> opened;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(ShopEndToEnd, BuyAPlanByCardThenRenewFromHomeAndAddTraffic) {
  auto& c = container();
  // The shop, as the account page's and home's entries open it.
  auto shopClosed = c.read(views::viewRequestsProvider)->open(views::PageId::Shop);
  QQuickItem* plus = waitFor("plus_phone");
  ASSERT_TRUE(plus) << ::testing::PrintToString(shown.texts);
  // The page asks for a quote of its own when it opens. That one, and whatever follows within the
  // next second, must be over before the baseline is taken, or it would be counted as an answer to
  // the taps. The result is ignored because the baseline works either way.
  pump([&] { return served("POST", "/v1/shop/quote") > 0; }, 5s);
  fixture->advance(1s);
  const int quotes = served("POST", "/v1/shop/quote");
  // The taps come 50 ms apart, 250 ms in all, so the page has to gather them into one request.
  for (int i = 0; i < 5; ++i) {
    fixture->click(plus);
    fixture->advance(50ms);
  }
  ASSERT_TRUE(pump([&] { return served("POST", "/v1/shop/quote") > quotes; }));
  // The first new quote ends the wait above; this extra second gives a second one time to appear
  // and fail the count.
  fixture->advance(1s);
  EXPECT_EQ(served("POST", "/v1/shop/quote"), quotes + 1) << "one quote for five quick taps";
  QQuickItem* buy = visible("payButton");
  ASSERT_TRUE(buy);
  ASSERT_TRUE(pump([&] { return buy->isEnabled(); }));
  fixture->screenshot("e2e-shop");
  fixture->click(buy);
  payByCard("the plan", true);
  fixture->screenshot("e2e-paid");

  // Home's renew: the renewal sheet, paid in its own checkout.
  fixture->unload();
  // Only the views are replaced. The container lives on, so `c` stays valid and the account is
  // still signed in, now with a plan to renew.
  ASSERT_TRUE(fixture->load(kRoot));
  fixture->advance(300ms);
  const auto actions = c.read(home::homeActionsProvider);
  ASSERT_TRUE(actions.openShop.built());
  gateway::AccountCard card;
  card.planName = "Premium";
  auto renewed = actions.openShop(c, card, true);
  ASSERT_TRUE(waitFor("renewSheet")) << ::testing::PrintToString(shown.texts);
  QQuickItem* renewPay = waitFor("renewPayBar");
  ASSERT_TRUE(renewPay);
  // The name "payButton" is used on the shop page and in both sheets, so the right one is found by
  // its grandparent being this sheet's bar.
  QQuickItem* renewButton = fixture->findWhere([renewPay](QQuickItem* i) {
    return i->objectName() == "payButton" && i->parentItem() &&
           i->parentItem()->parentItem() == renewPay;
  });
  ASSERT_TRUE(renewButton);
  ASSERT_TRUE(pump([&] { return renewButton->isEnabled(); })) << "the quote arrives";
  // The methods sit below the periods: the list scrolls to its end first.
  QQuickItem* renewScroll = visible("renewScroll");
  ASSERT_TRUE(renewScroll);
  // The furthest scroll position is content height less view height: 1500 of content in a view of
  // 900 gives 600.
  renewScroll->setProperty("contentY",
                           renewScroll->property("contentHeight").toReal() - renewScroll->height());
  fixture->advance(100ms);
  QQuickItem* renewCard = visible("method_card");
  ASSERT_TRUE(renewCard);
  fixture->click(renewCard);
  fixture->advance(300ms);
  fixture->screenshot("e2e-renew");
  // Checked before paying because the embedded checkout won't ask for a method; payByCard is
  // therefore called with false.
  ASSERT_TRUE(renewCard->property("selected").toBool()) << "the card is the method";
  fixture->click(renewButton);
  payByCard("the renewal", false);
  fixture->click(waitFor("checkoutDone"));
  ASSERT_TRUE(pump([&] { return renewed.isReady(); })) << "Done closes the sheet";
  // Lets the closing sheet leave the screen, since the future can be ready while the sheet is
  // still visible.
  fixture->advance(800ms);
  EXPECT_FALSE(visible("renewSheet"));

  // Home's add traffic: the traffic sheet with 1 TB chosen first.
  auto traffic = actions.openTrafficShop(c, card);
  ASSERT_TRUE(waitFor("trafficSheet")) << ::testing::PrintToString(shown.texts);
  // Packs are named by their size in gigabytes, so 1 TB is pack_1024.
  QQuickItem* pack = waitFor("pack_1024");
  ASSERT_TRUE(pack);
  EXPECT_TRUE(pack->property("selected").toBool());
  fixture->screenshot("e2e-traffic");
  QQuickItem* trafficPay = visible("trafficPayBar");
  QQuickItem* trafficButton = fixture->findWhere([trafficPay](QQuickItem* i) {
    return i->objectName() == "payButton" && i->parentItem() &&
           i->parentItem()->parentItem() == trafficPay;
  });
  ASSERT_TRUE(trafficButton);
  QQuickItem* trafficCard = waitFor("method_card");
  ASSERT_TRUE(trafficCard);
  fixture->click(trafficCard);
  fixture->advance(300ms);
  ASSERT_TRUE(trafficCard->property("selected").toBool());
  fixture->click(trafficButton);
  payByCard("the traffic pack", false);
  fixture->click(waitFor("checkoutDone"));
  ASSERT_TRUE(pump([&] { return traffic.isReady(); }));
  const Json orders = control("/state")["orders"];
  int paid = 0;
  // All three purchases went to the same process, so its state must end with exactly three
  // completed orders: plan, renewal and traffic pack.
  for (const Json& o : orders) paid += o.value("status", "") == "completed" ? 1 : 0;
  EXPECT_EQ(paid, 3) << orders.dump();
}

// "Me" lists a second device of the account, and unbinding it there takes it off the account.
TEST_F(ShopEndToEnd, MeUnbindsAnotherDevice) {
  // A second client with its own folder and platform signs in to the same account, which gives the
  // account a device other than the one running the views.
  auto phone = views::test::deskGatewayClient(dir.path().toStdString() + "/phone", "ios");
  auto loaded = phone->load();
  ASSERT_TRUE(pump([&] { return loaded.isReady(); }));
  gateway::DeviceRegistration registration;
  registration.category = gateway::DeviceCategory::phone;
  registration.platform = "ios";
  registration.model = "iPhone";
  registration.appVersion = "1.0.0";
  auto login = phone->login(registration, demo("identifier"), demo("password"));
  ASSERT_TRUE(pump([&] { return login.isReady(); }));
  ASSERT_TRUE(login.hasValue());
  std::string phoneId;
  const Json before = control("/state");
  // The id is taken from the gateway's state because the row in the view is named after it.
  // Revoked entries are passed over, and a missing flag counts as not revoked.
  for (const Json& d : before["devices"])
    if (d.value("category", "") == "phone" && !d.value("revoked", false))
      phoneId = d.value("id", "");
  ASSERT_FALSE(phoneId.empty()) << before["devices"].dump();

  fixture->unload();
  // Loaded only after the phone has signed in, so the page's first list can already contain it.
  ASSERT_TRUE(fixture->load(R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
Item {
    Navigator {
        anchors.fill: parent
        initialPage: Component { GatewayAccountView {} }
    }
    PopupLayer { anchors.fill: parent }
}
)"));
  QQuickItem* row = waitFor(QString::fromStdString("device_" + phoneId));
  ASSERT_TRUE(row) << ::testing::PrintToString(shown.texts);
  fixture->screenshot("e2e-me");
  fixture->click(row);
  fixture->advance(600ms);
  QQuickItem* confirm = fixture->button("Unbind");
  ASSERT_TRUE(confirm) << "the question asks first";
  fixture->click(confirm);
  // Uses find and not visible: the row has to leave the item tree, and hiding it would not be
  // enough.
  ASSERT_TRUE(pump([&] {
    return fixture->find(QString::fromStdString("device_" + phoneId)) == nullptr;
  })) << ::testing::PrintToString(shown.texts);
  // Starts as true because the gateway may either drop the device or keep it marked revoked; only
  // an entry that is still active turns it false.
  bool gone = true;
  const Json after = control("/state");
  for (const Json& d : after["devices"])
    if (d.value("id", "") == phoneId && !d.value("revoked", false)) gone = false;
  EXPECT_TRUE(gone) << after["devices"].dump();
}

}  // namespace
}  // namespace tw::shop::test
