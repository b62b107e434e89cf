// The shop page's model: the quote asked for 250 ms after the last change with only the newest
// answer applied, the pay bar, and the order handed to the checkout.
#include "shop_bench.h"
#include "support/recording_view_host.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_page_model.h"

namespace tw::shop::test {
namespace {

using namespace std::chrono_literals;

// Drives the shop page's model without a view: taps and choices go in as method calls, and the
// quotes and orders it sends wait in the scripted gateway until a test answers or refuses them.
// The delay before a quote runs on the scheduler, so a test passes it with advance(). After an
// answer is set, settle() has to run before the page is checked, so that the model has taken the
// answer up. open() brings up a page on which no quote has gone out yet.
class ShopPage : public ShopBench {
 protected:
  std::unique_ptr<ShopPageModel> open(gateway::Json account = gateway::Json::object(),
                                      int mode = 0) {
    start(shopOf(std::move(account)));
    auto page = std::make_unique<ShopPageModel>();
    page->runOn(*container);
    // The mode is set before the first 250 ms run out, so the first quote is already of the mode's
    // kind.
    page->setMode(mode);
    settle();
    return page;
  }
};

TEST_F(ShopPage, FiveQuickTapsSendOneQuoteAfterTheLast) {
  auto page = open();
  EXPECT_EQ(gateway.count("quote"), 0);
  scheduler.advance(250ms);
  ASSERT_EQ(gateway.count("quote"), 1);  // the first quote of the initial choices
  gateway.quotes.front().answer.setValue(quoteOf(3000));
  settle();
  EXPECT_EQ(page->payAmount(), "¥30");

  for (int i = 0; i < 5; ++i) {
    // Each tap starts the 250 ms again. With 100 ms between taps the wait never runs out inside
    // the loop; the loop's last 100 ms and the 150 ms below make the full 250 after the fifth tap.
    page->changeSeats("phone", 1);
    scheduler.advance(100ms);
  }
  EXPECT_EQ(gateway.count("quote"), 1);
  scheduler.advance(150ms);
  ASSERT_EQ(gateway.count("quote"), 2);
  // The initial choice is one phone, so five taps make 6, and the single request carries that
  // final count.
  EXPECT_EQ(gateway.calls.back(),
            R"(quote {"kind":"buy","plan":"premium","period":"yearly","seats":{"phone":6}})");
  // The shown quote stays until the new one arrives.
  EXPECT_TRUE(page->hasQuote());
}

TEST_F(ShopPage, AnOlderAnswerOrFailureIsDroppedOnceANewerRequestWasSent) {
  auto page = open();
  scheduler.advance(250ms);
  // The yearly request is still unanswered at index 0 when the monthly one goes out at index 1.
  // Nothing is taken off the queue here, so the indexes give the order of sending.
  page->setPeriod("monthly");
  scheduler.advance(250ms);
  ASSERT_EQ(gateway.quotes.size(), 2u);
  EXPECT_EQ(page->requoter().sent(), 2u);

  gateway.quotes[0].answer.setValue(quoteOf(28800));
  settle();
  EXPECT_FALSE(page->hasQuote());  // the yearly answer came too late
  // This refusal belongs to the newest request, so it counts: its reason becomes the error text
  // and the pay button stays off.
  gateway.quotes[1].answer.setError(refused("no_period"));
  settle();
  EXPECT_EQ(page->quoteError(),
            "Devices can't be added online for this account yet. Please contact the store.");
  EXPECT_FALSE(page->payEnabled());

  // A newer failure beats an older answer the same way.
  page->setPeriod("yearly");
  scheduler.advance(250ms);
  page->setPeriod("quarterly");
  scheduler.advance(250ms);
  // Index 3 is the quarterly request and 2 the yearly one. The late success of the older must not
  // bring a quote back.
  gateway.quotes[3].answer.setError(refused("other"));
  gateway.quotes[2].answer.setValue(quoteOf(28800));
  settle();
  EXPECT_FALSE(page->hasQuote());
  gateway.quotes.clear();
}

TEST_F(ShopPage, NoDevicesClearsTheQuoteAndAsksForNothing) {
  auto page = open();
  scheduler.advance(250ms);
  gateway.quotes.front().answer.setValue(quoteOf(3000));
  settle();
  ASSERT_TRUE(page->payEnabled());
  // The initial choice has a single phone, so this leaves no device. The quote goes at once,
  // without waiting for the delay.
  page->changeSeats("phone", -1);
  EXPECT_FALSE(page->hasQuote());
  EXPECT_FALSE(page->payEnabled());
  EXPECT_EQ(page->payAmount(), "—");
  scheduler.advance(1s);
  EXPECT_EQ(gateway.count("quote"), 1);
  // "−" at 0 stays at 0; "+" at 50 stays at 50 and still asks again.
  page->changeSeats("phone", -1);
  EXPECT_EQ(seatCount(page->choices()->seats, gateway::SeatKind::phone), 0);
  // From 0, 52 taps stop at 50. No time passes between them, so together they cost one quote.
  for (int i = 0; i < 52; ++i) page->changeSeats("phone", 1);
  EXPECT_EQ(seatCount(page->choices()->seats, gateway::SeatKind::phone), 50);
  scheduler.advance(250ms);
  page->changeSeats("phone", 1);
  scheduler.advance(250ms);
  // One quote for the initial choice, one for the burst of taps and one for the tap at the limit.
  EXPECT_EQ(gateway.count("quote"), 3);
}

TEST_F(ShopPage, ARunningPlanIsLockedAndAPendingOrderKeepsThePayButtonOff) {
  auto page = open({{"plan", "normal"},
                    {"running", true},
                    {"period", "monthly"},
                    {"seats", {{"any", 2}}},
                    {"pending_order", "T9"}});
  EXPECT_EQ(page->plan(), "normal");
  EXPECT_TRUE(page->planLocked());
  EXPECT_TRUE(page->showMyPlan());
  EXPECT_TRUE(page->myCanUpgrade());
  EXPECT_EQ(page->mySeats(), "Devices × 2");
  // The account's plan is running, so the call changes nothing and the page stays on "normal",
  // which the pay bar calls "Standard".
  page->setPlan("premium");
  EXPECT_EQ(page->plan(), "normal");
  scheduler.advance(250ms);
  gateway.quotes.front().answer.setValue(quoteOf(3980));
  settle();
  EXPECT_EQ(page->pendingOrder(), "T9");
  EXPECT_TRUE(page->hasQuote());
  // With a quote the button would be on, as in the test above; the pending order T9 alone keeps it
  // off.
  EXPECT_FALSE(page->payEnabled());
  EXPECT_EQ(page->payTitle(), "Standard · 1 month");
}

TEST_F(ShopPage, ModesTitleThePageAndAskForTheirOwnKindOfQuote) {
  struct Case {
    int mode;
    QString title;
    std::string request;
  };
  // The account's 2 "any" and 1 "big" devices come out as 3 phones in the upgrade's request, while
  // adding devices starts from one "any".
  const gateway::Json running = {
      {"plan", "normal"}, {"running", true}, {"seats", {{"any", 2}, {"big", 1}}}};
  const std::vector<Case> cases = {
      {1, "Add devices", R"(quote {"kind":"add_seats","add":{"any":1}})"},
      {2, "Upgrade to Premium", R"(quote {"kind":"upgrade","seats":{"phone":3}})"},
  };
  for (const Case& c : cases) {
    // The gateway outlives the page of each case, so its record is emptied for the check of
    // exactly one call to hold.
    gateway.calls.clear();
    gateway.quotes.clear();
    auto page = open(running, c.mode);
    scheduler.advance(250ms);
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(page->payTitle(), c.title);
    ASSERT_EQ(gateway.calls.size(), 1u);
    EXPECT_EQ(gateway.calls.back(), c.request);
  }
}

TEST_F(ShopPage, AnOrderOpensTheCheckoutAndItsClosingReloadsTheShop) {
  auto page = open();
  scheduler.advance(250ms);
  gateway.quotes.front().answer.setValue(quoteOf(28800));
  settle();
  int ready = 0;
  QObject::connect(page.get(), &ShopPageModel::checkoutReady, [&] { ++ready; });
  tw::test::RecordingViewHost host(*container,
                                   {views::PageId::ShopCheckout, views::PageId::ShopPage});
  page->order();
  EXPECT_TRUE(page->ordering());
  EXPECT_FALSE(page->payEnabled());
  // The first order is still unanswered, so a second tap sends nothing.
  page->order();
  EXPECT_EQ(gateway.count("order"), 1);
  gateway.orders.front().answer.setValue(orderOf("T1", "pending"));
  settle();
  EXPECT_EQ(ready, 1);
  auto* checkout = qobject_cast<CheckoutModel*>(page->checkout());
  ASSERT_NE(checkout, nullptr);
  EXPECT_EQ(checkout->tradeNo(), "T1");
  EXPECT_FALSE(checkout->embedded());
  // The checkout's page opens by its id over the order's checkout, which the page keeps.
  ASSERT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::ShopCheckout});
  EXPECT_EQ(host.shown.back().args.model, checkout);
  EXPECT_EQ(host.shown.back().args.subject, nullptr);
  // Leaving makes the page give up its checkout, so the local pointer is not used past this line.
  checkout->leave();
  settle();
  EXPECT_FALSE(page->ordering());
  EXPECT_EQ(page->checkout(), nullptr);
  EXPECT_EQ(gateway.shopInvalidations, 1);

  // A refused order is told and the shop loads again.
  page->order();
  // back() is the new order, as the first one still stands at the front of the queue, already
  // answered.
  gateway.orders.back().answer.setError(refused("pending_order"));
  settle();
  EXPECT_EQ(shown.alerts.back(), "You have an unfinished order. Pay or cancel it first.");
  EXPECT_FALSE(page->ordering());
  EXPECT_EQ(gateway.shopInvalidations, 2);
  EXPECT_EQ(host.pages().size(), 1u) << "a refused order opens no checkout";

  // Adding devices and upgrading open the shop page again in their mode.
  page->openMode(1);
  page->openMode(2);
  ASSERT_EQ(host.shown.size(), 3u);
  EXPECT_EQ(host.shown[1].page, views::PageId::ShopPage);
  EXPECT_EQ(host.shown[1].args.mode, 1);
  EXPECT_EQ(host.shown[2].args.mode, 2);
}

TEST_F(ShopPage, AClosedPageSendsNothingAndTakesNoLateAnswer) {
  auto page = open();
  scheduler.advance(250ms);
  // Starts a delay that is still running when the page goes. The first quote is open too, so both
  // a timer and an answer outlive the page.
  page->changeSeats("phone", 1);
  page.reset();
  scheduler.advance(1s);
  EXPECT_EQ(gateway.count("quote"), 1);
  gateway.quotes.front().answer.setValue(quoteOf(1));
  settle();  // nothing to touch: the page is gone
}

TEST_F(ShopPage, AFailedLoadShowsItsTextAndRetryLoadsAgain) {
  // open() would hand over a shop, so this test starts the bench without one and builds the page
  // itself.
  start(std::nullopt);
  ShopPageModel page;
  page.runOn(*container);
  settle();
  scheduler.advance(30s);
  EXPECT_EQ(page.state(), ShopPageModel::State::Failed);
  EXPECT_EQ(page.failureText(), "Cannot reach the service. Check the network and try again.");
  // The provider gets its shop before retry() asks for it again.
  container->notifier(testShopProvider).setValue(shopOf());
  page.retry();
  settle();
  EXPECT_EQ(page.state(), ShopPageModel::State::Loaded);
  EXPECT_EQ(page.plan(), "premium");
}

}  // namespace
}  // namespace tw::shop::test
