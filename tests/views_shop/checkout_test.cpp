// The checkout's stages, its poll of the order every 3 seconds (skipped while one is out, slower
// after five minutes, stopped when it goes), and the renewal and traffic sheets around it.
#include "shop_bench.h"
#include "views/shop/checkout_model.h"
#include "views/shop/renew_sheet_model.h"
#include "views/shop/shop_snapshot.h"
#include "views/shop/traffic_sheet_model.h"

namespace tw::shop::test {
namespace {

using namespace std::chrono_literals;
using Stage = CheckoutModel::Stage;

// Drives the checkout and the two sheets against a recording gateway whose answers each test gives
// by hand. A call is logged and leaves a pending entry in payments, orders or quotes; the test
// fulfils that entry, settles, and reads the model. Time moves only with the virtual scheduler, so
// polls can be counted exactly. A sheet goes from a shop to a price and then to an order, and the
// order's answer creates an embedded checkout that carries on without a tap. Answered entries stay
// listed until a test removes them, which decides between front and back.
const std::vector<gateway::PaymentMethod> kCard = {{"card", "Card", "card"}};

// Goes through fromJson with the payload wrapped under "payment", so the parser is exercised along
// with the model. Without data the key is left out altogether instead of being sent as null.
gateway::ShopPayment paymentOf(const std::string& type, const std::string& status,
                               std::optional<std::string> data = std::nullopt) {
  gateway::Json p = {{"type", type}, {"status", status}};
  if (data) p["data"] = *data;
  return gateway::ShopPayment::fromJson({{"payment", p}});
}

// The constructor starts a default shop, so a test here needs only an order to open a checkout on.
class Checkout : public ShopBench {
 protected:
  Checkout() { start(shopOf()); }
  // Settles before returning, so whatever the model starts on construction, such as an embedded
  // checkout's own payment, has already reached the gateway when the caller looks. By default it
  // has one card method, no method chosen beforehand, and is a page of its own.
  std::unique_ptr<CheckoutModel> open(gateway::ShopOrder order,
                                      std::vector<gateway::PaymentMethod> methods = kCard,
                                      std::optional<std::string> initial = std::nullopt,
                                      bool embedded = false) {
    auto c = std::make_unique<CheckoutModel>(gateway.services(), std::move(order),
                                             std::move(methods), std::move(initial), embedded);
    settle();
    return c;
  }
  // Matches the whole text, so a test can tell one notice from a repeated one and from the other
  // notices shown.
  int paidNotices() const {
    return static_cast<int>(
        std::count(shown.notices.begin(), shown.notices.end(), "Paid. Your plan is active."));
  }
};

TEST_F(Checkout, TheStageFollowsTheOrderAndThePayment) {
  struct Case {
    const char* name;
    gateway::ShopOrder order;
    std::vector<gateway::PaymentMethod> methods;
    Stage stage;
    QString label;
    bool polling;
  };
  // Amounts are in cents: 1990 reads ¥19.90, while a whole amount drops its decimals and reads
  // ¥20. Of these orders only the in-store one polls from the start, because the card order and
  // the free one wait for the user and the last two are settled already.
  const std::vector<Case> cases = {
      {"a card order waits for a tap", orderOf("A", "pending", 1990), kCard, Stage::Choose,
       "Pay ¥19.90", false},
      {"no method: the store confirms",
       orderOf("B", "pending", 1990),
       {},
       Stage::InStore,
       "Pay ¥19.90",
       true},
      {"nothing to pay",
       orderOf("C", "pending", 0),
       {},
       Stage::Free,
       "Activate (nothing to pay)",
       false},
      {"paid already", orderOf("D", "completed"), kCard, Stage::Paid, "Pay ¥20", false},
      {"cancelled", orderOf("E", "cancelled"), kCard, Stage::Cancelled, "Pay ¥20", false},
  };
  for (const Case& c : cases) {
    auto checkout = open(c.order, c.methods);
    EXPECT_EQ(checkout->stage(), c.stage) << c.name;
    EXPECT_EQ(checkout->payLabel(), c.label) << c.name;
    EXPECT_EQ(checkout->polling(), c.polling) << c.name;
    // Only the order's status decides this, so the free order and the in-store one can be
    // cancelled as well as the card order.
    EXPECT_EQ(checkout->cancellable(), c.order.status == gateway::OrderStatus::pending) << c.name;
  }
  // The amount adds the handling fee; the summary names the plan, the devices and the days.
  auto order = gateway::ShopOrder::fromJson({{"order",
                                              {{"trade_no", "F"},
                                               {"status", "pending"},
                                               {"total_cents", 1000},
                                               {"handling_cents", 60},
                                               {"balance_cents", 120},
                                               {"kind", "buy"},
                                               {"plan", "premium"},
                                               {"period", "yearly"},
                                               {"price_cents", 1120},
                                               {"seats", {{"phone", 2}}},
                                               {"days", 365},
                                               {"traffic_gb", 500}}}});
  // The amount is 1000 + 60 = 1060 cents. The balance is already off the total, 1120 - 120 = 1000,
  // so it is shown as a deduction but not taken off again.
  auto checkout = open(order);
  EXPECT_EQ(checkout->amount(), "¥10.60");
  EXPECT_EQ(checkout->balance(), "-¥1.20");
  EXPECT_EQ(checkout->summaryTitle(), "Premium · 1 year");
  EXPECT_EQ(checkout->summaryPrice(), "¥11.20");
  EXPECT_EQ(checkout->summaryDetail(), "Phones × 2 · 365 days · 500 GB");
}

// Follows one card payment from the tap to the paid order, with the answers held back so that each
// stage can be seen.
TEST_F(Checkout, ACardLinkOpensAndPollingMarksThePaymentOnce) {
  auto checkout = open(orderOf("T1", "pending"));
  checkout->pay();
  checkout->pay();  // busy: one call
  EXPECT_EQ(gateway.count("checkout"), 1);
  EXPECT_EQ(gateway.calls.back(), "checkout T1 card");
  // The payment's type decides what happens to its data: a url is opened outside the app, and the
  // checkout then waits and polls.
  gateway.payments.front().answer.setValue(
      paymentOf("url", "pending", "https://pay.test/T1?sig=1"));
  settle();
  EXPECT_EQ(gateway.opened, std::vector<std::string>{"https://pay.test/T1?sig=1"});
  EXPECT_EQ(checkout->stage(), Stage::Waiting);
  EXPECT_TRUE(checkout->polling());

  scheduler.advance(3s);
  ASSERT_EQ(gateway.count("fetch"), 1);
  // Still pending, so the only effect is that the poll is no longer out and the next tick may ask
  // again.
  gateway.orders.front().answer.setValue(orderOf("T1", "pending"));
  settle();
  scheduler.advance(3s);
  ASSERT_EQ(gateway.count("fetch"), 2);
  // The first poll's answered entry is still at the front, so the second poll is the one at the
  // back.
  gateway.orders.back().answer.setValue(orderOf("T1", "completed"));
  settle();
  EXPECT_EQ(checkout->stage(), Stage::Paid);
  EXPECT_FALSE(checkout->polling());
  EXPECT_EQ(paidNotices(), 1);
  // The payment data is invalidated once, with the change to paid, and not with every poll.
  EXPECT_EQ(gateway.paymentInvalidations, 1);
  // Ten more intervals without a fetch show that polling has ended and is not merely between
  // ticks.
  scheduler.advance(30s);
  EXPECT_EQ(gateway.count("fetch"), 2);
}

TEST_F(Checkout, APollStillOutSkipsTheNextTicksAndASlowAnswerStillCounts) {
  // With no methods the order is paid in store, so it polls from the start without a call to
  // pay().
  auto checkout = open(orderOf("T2", "pending"), {});
  ASSERT_TRUE(checkout->polling());
  scheduler.advance(3s);
  // Ticks fall at 6, 9 and 12 seconds while the poll from 3 seconds has no answer. Asking on each
  // of them would give a count of 4.
  scheduler.advance(9s);
  EXPECT_EQ(gateway.count("fetch"), 1);  // three ticks passed with the first poll still out
  gateway.orders.front().answer.setError(std::make_exception_ptr(std::runtime_error("lost")));
  settle();
  EXPECT_TRUE(checkout->polling());  // a failed poll is quiet
  // The failure frees the slot, so the tick at 15 seconds asks again.
  scheduler.advance(3s);
  EXPECT_EQ(gateway.count("fetch"), 2);
  gateway.orders.back().answer.setValue(orderOf("T2", "cancelled"));
  settle();
  EXPECT_EQ(checkout->stage(), Stage::Cancelled);
  EXPECT_FALSE(checkout->polling());
  EXPECT_EQ(paidNotices(), 0);
}

TEST_F(Checkout, PollingSlowsDownAfterFiveMinutesAndStopsWhenTheCheckoutGoes) {
  auto checkout = open(orderOf("T3", "pending"), {});
  auto answerAll = [&] {
    // Each entry is answered and then removed. One left pending would count as a poll still out
    // and hold back the ticks after it, which would spoil the counts below.
    while (!gateway.orders.empty()) {
      gateway.orders.front().answer.setValue(orderOf("T3", "pending"));
      gateway.orders.pop_front();
    }
    settle();
  };
  // 100 steps of 3 seconds make 300 seconds, with a fetch in each. One single advance of 300
  // seconds would not do, as no answer could arrive between the ticks and they would be skipped.
  for (int i = 0; i < 100; ++i) {
    scheduler.advance(3s);
    answerAll();
  }
  EXPECT_EQ(gateway.count("fetch"), 100);
  // 20 steps of 3 seconds make 60 seconds, which at the slower pace hold 60 / 15 = 4 fetches: 100
  // + 4 = 104.
  for (int i = 0; i < 20; ++i) {
    scheduler.advance(3s);
    answerAll();
  }
  EXPECT_EQ(gateway.count("fetch"), 104);  // one every 15 s from five minutes on
  // The model still exists here, so it is leave() that ends the polling and not its destruction.
  checkout->leave();
  scheduler.advance(60s);
  EXPECT_EQ(gateway.count("fetch"), 104);
}

TEST_F(Checkout, APaidAnswerFinishesAtOnceAndACodeIsShownWhileWaiting) {
  auto paid = open(orderOf("T4", "pending"));
  paid->pay();
  // An answer of type paid goes straight to the Paid stage. No order is fetched to confirm it, and
  // the notice is given on this path too.
  gateway.payments.back().answer.setValue(paymentOf("paid", "completed"));
  settle();
  EXPECT_EQ(paid->stage(), Stage::Paid);
  EXPECT_FALSE(paid->polling());
  EXPECT_EQ(paidNotices(), 1);

  auto qr = open(orderOf("T5", "pending"));
  qr->pay();
  // A qrcode answer keeps its data for the view to draw instead of opening it, yet it waits and
  // polls just as a link does.
  gateway.payments.back().answer.setValue(paymentOf("qrcode", "pending", "wxp://T5"));
  settle();
  EXPECT_EQ(qr->stage(), Stage::Waiting);
  EXPECT_EQ(qr->qrData(), "wxp://T5");
  EXPECT_TRUE(gateway.opened.empty());
  EXPECT_TRUE(qr->polling());
}

TEST_F(Checkout, AFailedPaymentIsToldAndTheButtonsComeBack) {
  auto checkout = open(orderOf("T6", "pending"));
  checkout->pay();
  EXPECT_FALSE(checkout->payEnabled());
  // The refusal's code picks the text of the alert. The order itself is untouched, so the stage
  // goes back to Choose and another method can be tried.
  gateway.payments.back().answer.setError(refused("payment_method"));
  settle();
  EXPECT_EQ(shown.alerts.back(), "This payment method is unavailable. Choose another.");
  EXPECT_EQ(checkout->stage(), Stage::Choose);
  EXPECT_TRUE(checkout->payEnabled());
  EXPECT_FALSE(checkout->polling());
}

TEST_F(Checkout, CancellingStopsPollingAndAsksToClose) {
  auto checkout = open(orderOf("T7", "pending"), {});
  int closes = 0;
  QObject::connect(checkout.get(), &CheckoutModel::closeRequested, [&] { ++closes; });
  checkout->cancelOrder();
  // No time has passed, so no poll has been sent and the entry at the back is the cancel call's.
  gateway.orders.back().answer.setValue(orderOf("T7", "cancelled"));
  settle();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(checkout->polling());
  EXPECT_EQ(shown.notices.back(), "Order cancelled.");
  // The cancelled order changes what the shop holds, so the shop is invalidated, once.
  EXPECT_EQ(gateway.shopInvalidations, 1);
}

TEST_F(Checkout, EmbeddedItPaysByItselfWithTheSheetsMethod) {
  // Nothing calls pay() in this test: for an embedded checkout the payment goes out during open().
  // An order with nothing to pay is sent as well, since it still has to be activated.
  auto free = open(orderOf("T8", "pending", 0), {}, std::string(), true);
  EXPECT_EQ(gateway.calls.back(), "checkout T8 ");
  auto card = open(orderOf("T9", "pending"), kCard, std::string("card"), true);
  EXPECT_EQ(gateway.calls.back(), "checkout T9 card");
  EXPECT_TRUE(card->embedded());
  // In store: no payment call, only the poll.
  gateway.calls.clear();
  // The order has an amount but there is no method to pay it with, which makes it an in-store
  // order.
  auto store = open(orderOf("T10", "pending"), {}, std::string(), true);
  EXPECT_TRUE(gateway.calls.empty());
  EXPECT_TRUE(store->polling());
  gateway.payments.clear();
}

// Unlike the checkout's fixture this one starts no shop, as each test needs an account of its own.
class Sheets : public ShopBench {};

TEST_F(Sheets, TheRenewalSheetRequotesAtOnceAndDropsASlowerEarlierAnswer) {
  start(shopOf({{"plan", "premium"},
                {"running", true},
                {"period", "quarterly"},
                {"seats", {{"phone", 2}}},
                {"expires_at", "2026-12-30T00:00:00Z"}}));
  RenewSheetModel sheet;
  sheet.runOn(*container);
  // Starting on a container asks for the first quote at once, for the account's current period and
  // seats.
  sheet.start(*container->read(testShopProvider));
  EXPECT_EQ(sheet.period(), "quarterly");
  ASSERT_EQ(gateway.count("quote"), 1);
  EXPECT_EQ(gateway.calls.back(),
            R"(quote {"kind":"buy","plan":"premium","period":"quarterly","seats":{"phone":2}})");
  // No-break spaces tie the count to the device's name, so a line break cannot part them.
  EXPECT_EQ(sheet.planLine(), "Premium · Phones\u00A0×\u00A02");
  // The date keeps its order in a right-to-left line.
  EXPECT_TRUE(sheet.expiryLine().startsWith("Expires \u20662026-12-"))
      << sheet.expiryLine().toStdString();
  sheet.setPeriod("yearly");
  EXPECT_EQ(gateway.count("quote"), 2);  // no delay
  EXPECT_EQ(sheet.payAmount(), "—");
  // This is the quarterly answer, arriving after the choice moved to yearly. Taking it would show
  // ¥82 for a year, so the sheet must go on having no quote.
  gateway.quotes[0].answer.setValue(quoteOf(8200));
  settle();
  EXPECT_FALSE(sheet.quote());
  gateway.quotes[1].answer.setValue(quoteOf(28800));
  settle();
  EXPECT_EQ(sheet.payAmount(), "¥288");
  EXPECT_EQ(sheet.payLabel(), "Renew");
  ASSERT_TRUE(sheet.payEnabled());
  // Two calls follow one another: the order is placed first, and only its answer creates the
  // checkout, which then pays with the card by itself.
  sheet.pay();
  gateway.orders.back().answer.setValue(orderOf("R1", "pending"));
  settle();
  auto* checkout = qobject_cast<CheckoutModel*>(sheet.checkout());
  ASSERT_NE(checkout, nullptr);
  EXPECT_TRUE(checkout->embedded());
  EXPECT_EQ(gateway.calls.back(), "checkout R1 card");
  gateway.payments.clear();
}

TEST_F(Sheets, TheTrafficSheetOrdersThePackAtItsPriceAndAPendingOrderBlocksIt) {
  // An empty list of payment methods turns this into an in-store purchase, which gives the pay
  // button its "Place order" label and later the InStore stage.
  start(shopOf({{"plan", "premium"}, {"running", true}},
               {{"payment_methods", gateway::Json::array()}}));
  TrafficSheetModel sheet;
  sheet.runOn(*container);
  sheet.start(*container->read(testShopProvider));
  // The pack chosen at first is not the first in the list: index 0 is the 100 GB one picked below.
  // 1024 GB is written as 1 TB.
  EXPECT_EQ(sheet.pack()->gb, 1024);
  EXPECT_EQ(sheet.payTitle(), "Add traffic · 1 TB");
  EXPECT_EQ(sheet.payAmount(), "¥60");
  EXPECT_EQ(sheet.payLabel(), "Place order");
  sheet.choosePack(0);  // 100 GB
  EXPECT_EQ(sheet.payAmount(), "¥9");
  sheet.pay();
  // The order names the pack by its size and not by its index in the list.
  EXPECT_EQ(gateway.calls.back(), R"(order {"kind":"traffic","gb":100})");
  gateway.orders.back().answer.setValue(orderOf("P1", "pending", 900));
  settle();
  auto* checkout = qobject_cast<CheckoutModel*>(sheet.checkout());
  ASSERT_NE(checkout, nullptr);
  EXPECT_EQ(checkout->stage(), Stage::InStore);
  EXPECT_TRUE(checkout->polling());

  // The same plan with an unfinished order on the account: the sheet still starts and names that
  // order, but a second one cannot be placed.
  start(shopOf({{"plan", "premium"}, {"running", true}, {"pending_order", "P0"}}));
  TrafficSheetModel blocked;
  blocked.runOn(*container);
  blocked.start(*container->read(testShopProvider));
  EXPECT_EQ(blocked.pendingOrder(), "P0");
  EXPECT_FALSE(blocked.payEnabled());
}

// The shop a sheet's binding hands over while the sheet is still being built, before it has a
// container, reaches both sheets once they run on one; nothing is asked of the gateway before.
TEST_F(Sheets, AShopGivenBeforeTheSheetHasAContainerArrivesOnceItRuns) {
  start(shopOf({{"plan", "premium"},
                {"running", true},
                {"period", "quarterly"},
                {"seats", {{"phone", 2}}},
                {"expires_at", "2026-12-30T00:00:00Z"}}));
  ShopSnapshot snapshot(*container->read(testShopProvider));
  RenewSheetModel renew;
  EXPECT_NO_THROW(renew.setShop(&snapshot));
  EXPECT_EQ(gateway.count("quote"), 0);
  // Only now does the shop given earlier take effect, and it leads to a single quote.
  renew.runOn(*container);
  EXPECT_EQ(renew.period(), "quarterly");
  EXPECT_EQ(gateway.count("quote"), 1);
  EXPECT_EQ(renew.planLine(), "Premium · Phones\u00A0×\u00A02");

  TrafficSheetModel traffic;
  EXPECT_NO_THROW(traffic.setShop(&snapshot));
  // The traffic sheet sends no quote; its packs come with the shop, so a chosen pack is what shows
  // that the shop arrived.
  traffic.runOn(*container);
  ASSERT_TRUE(traffic.pack());
  EXPECT_EQ(traffic.pack()->gb, 1024);
  EXPECT_EQ(traffic.payTitle(), "Add traffic · 1 TB");
}

// Started from C++ and given a period and a pack before they have a container, the sheets keep
// the choices and ask the gateway nothing; once they run on one the quote and the order are for
// what was chosen.
TEST_F(Sheets, ChoicesMadeBeforeTheSheetHasAContainerAreQuotedAndOrderedOnceItRuns) {
  start(shopOf({{"plan", "premium"},
                {"running", true},
                {"period", "quarterly"},
                {"seats", {{"phone", 2}}},
                {"expires_at", "2026-12-30T00:00:00Z"}},
               {{"payment_methods", gateway::Json::array()}}));
  const gateway::ShopInfo info = *container->read(testShopProvider);
  RenewSheetModel renew;
  EXPECT_NO_THROW(renew.start(info));
  // The choice replaces the quarterly period that start() took from the account, and must outlast
  // runOn().
  EXPECT_NO_THROW(renew.setPeriod("yearly"));
  EXPECT_EQ(gateway.count("quote"), 0);
  EXPECT_EQ(renew.payAmount(), "—");
  renew.runOn(*container);
  EXPECT_EQ(renew.period(), "yearly");
  // Exactly one quote, for yearly. A second would mean that the account's own period was asked for
  // first.
  ASSERT_EQ(gateway.count("quote"), 1);
  EXPECT_EQ(gateway.calls.back(),
            R"(quote {"kind":"buy","plan":"premium","period":"yearly","seats":{"phone":2}})");
  gateway.quotes[0].answer.setValue(quoteOf(28800));
  settle();
  EXPECT_EQ(renew.payAmount(), "¥288");

  TrafficSheetModel traffic;
  EXPECT_NO_THROW(traffic.start(info));
  traffic.choosePack(0);  // 100 GB
  traffic.runOn(*container);
  EXPECT_EQ(traffic.payAmount(), "¥9");
  // The pack's price is known from the shop, so paying is possible without waiting for an answer.
  ASSERT_TRUE(traffic.payEnabled());
  traffic.pay();
  EXPECT_EQ(gateway.calls.back(), R"(order {"kind":"traffic","gb":100})");
}

}  // namespace
}  // namespace tw::shop::test

namespace tw::shop::test {
namespace {

// Shared by the tests below. It has two kinds of device, so the title, the list price and the
// discount all have more than one part to deal with.
const gateway::Json kRenewingPremium = {{"plan", "premium"},
                                        {"running", true},
                                        {"period", "quarterly"},
                                        {"seats", {{"phone", 2}, {"big", 1}}},
                                        {"expires_at", "2027-01-27T00:00:00Z"}};

// The order as the gateway keeps it: its quote inside, and the payment method's fee once the
// method is known.
gateway::ShopOrder renewalOrder(std::int64_t total, std::int64_t handling) {
  // The fee stays outside the price and the total: price_cents repeats the total, and the checkout
  // adds handling_cents on top. With 2151 and 94 it asks for 2245 cents.
  return gateway::ShopOrder::fromJson({{"order",
                                        {{"trade_no", "R9"},
                                         {"status", "pending"},
                                         {"total_cents", total},
                                         {"handling_cents", handling},
                                         {"kind", "buy"},
                                         {"plan", "premium"},
                                         {"period", "quarterly"},
                                         {"seats", {{"phone", 2}, {"big", 1}}},
                                         {"price_cents", total},
                                         {"days", 90},
                                         {"traffic_gb", 500}}}});
}

// The result is a pointer into the rows, so the caller checks it for null before reading the line.
const SummaryRow* summaryLineOf(const SummaryRowsModel& rows, const std::string& id) {
  return rows.find(id);
}

// One renewal from the sheet to the paid link: the period card's price is that of the devices the
// title names and, once quoted, the pay bar's, the sheet's lines add up to its pay bar, the
// checkout starts from that amount, and the card fee that raises "To pay" has a line of its own.
TEST_F(Sheets, OneRenewalShowsTheSameAmountsOnEveryScreenAndNamesEachPart) {
  start(shopOf(kRenewingPremium));
  RenewSheetModel sheet;
  sheet.runOn(*container);
  sheet.start(*container->read(testShopProvider));
  const PeriodRow* quarter = sheet.periodRows().find("quarterly");
  ASSERT_NE(quarter, nullptr);
  // Before the quote, the list prices of the devices the renewal keeps, which the title names.
  EXPECT_EQ(quarter->price, "¥328");
  EXPECT_EQ(quarter->forOneDevice, "");
  EXPECT_EQ(sheet.planLine(), "Premium · Phones\u00A0×\u00A02 · Computers / TVs\u00A0×\u00A01");

  ASSERT_EQ(gateway.quotes.size(), 1u);
  // The parts add up in cents: 2400 - 249 = 2151. The card showed the list price of ¥328 until now
  // and must change to the quoted ¥21.51.
  gateway.quotes.front().answer.setValue(
      gateway::ShopQuote::fromJson({{"kind", "buy"},
                                    {"plan", "premium"},
                                    {"period", "quarterly"},
                                    {"total_cents", 2151},
                                    {"days", 90},
                                    {"traffic_gb", 500},
                                    {"detail", {{"subtotal", 2400}, {"discount", 249}}}}));
  // Answered entries are removed throughout this test, so a later size or front() can only refer
  // to a new call.
  gateway.quotes.clear();
  settle();
  EXPECT_EQ(sheet.payAmount(), "¥21.51");
  // The row is looked up afresh instead of through the pointer taken before the quote, as the rows
  // have changed since.
  EXPECT_EQ(sheet.periodRows().find("quarterly")->price, "¥21.51")
      << "the quoted period's card names what the pay bar asks";
  const SummaryRowsModel& lines = sheet.summaryRows();
  ASSERT_TRUE(summaryLineOf(lines, "price") && summaryLineOf(lines, "discount") &&
              summaryLineOf(lines, "total"));
  EXPECT_EQ(summaryLineOf(lines, "price")->value, "¥24");
  EXPECT_EQ(summaryLineOf(lines, "discount")->label, "Multi-device discount");
  EXPECT_EQ(summaryLineOf(lines, "discount")->value, "-¥2.49");
  EXPECT_EQ(summaryLineOf(lines, "total")->value, sheet.payAmount().toStdString())
      << "the sheet's own lines end in its pay bar's amount";

  sheet.pay();
  ASSERT_EQ(gateway.orders.size(), 1u);
  // With no fee yet, the price and the amount to pay are both 2151 cents and match the sheet's pay
  // bar.
  gateway.orders.front().answer.setValue(renewalOrder(2151, 0));
  gateway.orders.clear();
  settle();
  CheckoutModel* checkout = sheet.checkout();
  ASSERT_NE(checkout, nullptr);
  EXPECT_EQ(checkout->summaryPrice(), sheet.payAmount())
      << "the checkout starts where the sheet ends";
  EXPECT_EQ(checkout->amount(), sheet.payAmount());
  EXPECT_EQ(checkout->handling(), "");

  // The card's fee arrives with the order once the method is known: named, and it adds up.
  ASSERT_EQ(gateway.payments.size(), 1u);
  // The code puts the checkout into waiting, and that starts the poll which brings the fee.
  gateway.payments.front().answer.setValue(paymentOf("qrcode", "pending", "pay://r9"));
  gateway.payments.clear();
  settle();
  scheduler.advance(kPollInterval);
  settle();
  ASSERT_FALSE(gateway.orders.empty());
  // The poll's answer updates the open checkout: 2151 + 94 = 2245 cents to pay, while the
  // summary's price stays at 2151.
  gateway.orders.front().answer.setValue(renewalOrder(2151, 94));
  gateway.orders.clear();
  settle();
  EXPECT_EQ(checkout->summaryPrice(), "¥21.51");
  EXPECT_EQ(checkout->handling(), "¥0.94");
  EXPECT_EQ(checkout->amount(), "¥22.45");
  checkout->leave();
}

// "Continue" on the unfinished order: the order is read afresh and its checkout opens as a page
// of its own with the shop's methods; nothing is paid until the user presses Pay, and closing
// the page reloads the shop.
TEST_F(Sheets, ContinuingAnUnfinishedOrderOpensItsCheckoutPageAndPaysNothingByItself) {
  // A copy, so the pending order added here does not reach the shared account.
  gateway::Json account = kRenewingPremium;
  account["pending_order"] = "T77";
  start(shopOf(account));
  // Both sheets must resume alike, so the same steps run on each. The two models are made anew in
  // each pass, but only the one under test is run.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "renewal sheet" : "traffic sheet");
    gateway.calls.clear();
    gateway.orders.clear();
    gateway.quotes.clear();
    // The counter is not reset between passes, so each pass compares with its own starting value.
    const int invalidations = gateway.shopInvalidations;
    RenewSheetModel renew;
    TrafficSheetModel traffic;
    int ready = 0;
    if (which == 0) {
      renew.runOn(*container);
      renew.start(*container->read(testShopProvider));
      // Connected before resumePending(), so the signal cannot be missed.
      QObject::connect(&renew, &RenewSheetModel::resumeReady, [&ready] { ++ready; });
      renew.resumePending();
    } else {
      traffic.runOn(*container);
      traffic.start(*container->read(testShopProvider));
      QObject::connect(&traffic, &TrafficSheetModel::resumeReady, [&ready] { ++ready; });
      traffic.resumePending();
    }
    ASSERT_FALSE(gateway.orders.empty());
    EXPECT_EQ(gateway.orders.front().call, "fetch T77");
    // The order fetched is still pending and has an amount, and the shop has a card method, so the
    // page opens at Choose.
    gateway.orders.front().answer.setValue(orderOf("T77", "pending", 6000));
    gateway.orders.clear();
    settle();
    CheckoutModel* page = which == 0 ? renew.resumed() : traffic.resumed();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(page->embedded()) << "a page of its own, not the sheet's checkout";
    // A resumed order and the sheet's own order are held apart: resumed() has the page while
    // checkout() stays null.
    EXPECT_EQ(which == 0 ? renew.checkout() : traffic.checkout(), nullptr);
    EXPECT_EQ(page->stage(), Stage::Choose);
    EXPECT_EQ(page->methodRows().count(), 1);
    EXPECT_EQ(gateway.count("checkout"), 0) << "no payment starts by itself";
    // Ten seconds would be enough for several polls; a payment started by a timer would show up
    // here.
    scheduler.advance(10s);
    settle();
    EXPECT_EQ(gateway.count("checkout"), 0);

    page->pay();
    EXPECT_EQ(gateway.calls.back(), "checkout T77 card");
    gateway.payments.clear();
    // Leaving the page makes the sheet let go of it, so the page pointer is not used after this
    // line.
    page->leave();
    settle();
    EXPECT_EQ(which == 0 ? renew.resumed() : traffic.resumed(), nullptr);
    EXPECT_GT(gateway.shopInvalidations, invalidations) << "the shop is loaded again";
  }
}

}  // namespace
}  // namespace tw::shop::test
