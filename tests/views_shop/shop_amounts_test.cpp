// One amount per order on every screen: the renewal's period cards, its pay bar and the checkout
// the order turns into name the same amount; the form starts with a method that can pay; a pack
// is one card however many share its size; and an unfinished order, resumed, keeps the method it
// was started with and, once cancelled, is no longer the account's.
#include "shop_bench.h"
#include "views/shop/checkout_model.h"
#include "views/shop/renew_sheet_model.h"
#include "views/shop/shop_rows.h"
#include "views/shop/traffic_sheet_model.h"

namespace tw::shop::test {
namespace {

// Balance comes first in the list, so a checkout that simply took the first method would name it;
// the zero-balance cases below expect card instead.
const gateway::Json kBalanceAndCard = {{{"id", "balance"}, {"name", "Balance"}, {"icon", "wallet"}},
                                       {{"id", "card"}, {"name", "Card"}, {"icon", "card"}}};

class Amounts : public ShopBench {
 protected:
  // Rows are keyed by period, so the map comparison fails on a missing or extra period, while two
  // rows of one period would collapse into the later one.
  std::map<std::string, std::string> prices(const RenewSheetModel& sheet) const {
    std::map<std::string, std::string> out;
    for (const PeriodRow& r : sheet.periodRows().rows()) out[r.period] = r.price;
    return out;
  }
};

// The total is repeated as the subtotal, so the detail shows no reduction of its own; the discount
// in a case is already inside the total passed in.
gateway::ShopQuote yearlyQuote(std::int64_t total) {
  return gateway::ShopQuote::fromJson({{"kind", "buy"},
                                       {"plan", "premium"},
                                       {"period", "yearly"},
                                       {"total_cents", total},
                                       {"days", 365},
                                       {"traffic_gb", 500},
                                       {"detail", {{"subtotal", total}}}});
}

TEST_F(Amounts, TheRenewalsCardsPayBarAndCheckoutNameOneAmount) {
  struct Case {
    const char* name;
    gateway::Json seats;
    std::int64_t balance;
    // In the discount case the list total is 2 × 28800 + 57600 = 115200 cents for the year. Three
    // seats reach the bench shop's premium step of 92 pct, and 115200 × 0.92 = 105984.
    std::int64_t quoted;                        // the gateway's total for the yearly renewal
    // Undiscounted list prices for all the seats together: two phones and a big screen cost 2 ×
    // 3000 + 6000 = 12000 cents a month, shown as ¥120.
    std::map<std::string, std::string> listed;  // before the quote
    std::string title;
    std::string method;  // preselected once the amount is known
  };
  const std::vector<Case> cases = {
      {"one phone, nothing on the balance",
       {{"phone", 1}},
       0,
       28800,
       {{"monthly", "¥30"}, {"quarterly", "¥82"}, {"yearly", "¥288"}},
       "Premium · Phones\u00A0×\u00A01",
       "card"},
      {"two phones and a big screen, a discount off the list price",
       {{"phone", 2}, {"big", 1}},
       0,
       105984,
       {{"monthly", "¥120"}, {"quarterly", "¥328"}, {"yearly", "¥1152"}},
       "Premium · Phones\u00A0×\u00A02 · Computers / TVs\u00A0×\u00A01",
       "card"},
      {"a balance that covers the renewal pays with it",
       {{"phone", 1}},
       50000,
       28800,
       {{"monthly", "¥30"}, {"quarterly", "¥82"}, {"yearly", "¥288"}},
       "Premium · Phones\u00A0×\u00A01",
       "balance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assignment drops the calls and held promises of the previous case, so back() cannot pick up
    // an old one. The object keeps its address, which the service lambdas captured.
    gateway = ScriptedShop{};
    start(shopOf({{"plan", "premium"},
                  {"running", true},
                  {"period", "yearly"},
                  {"seats", c.seats},
                  {"balance_cents", c.balance}},
                 {{"payment_methods", kBalanceAndCard}}));
    RenewSheetModel sheet;
    sheet.runOn(*container);
    // start() has just put a value into the holder, which is what makes dereferencing the optional
    // valid.
    sheet.start(*container->read(testShopProvider));
    EXPECT_EQ(prices(sheet), c.listed);
    // The figures are for the devices the title names, not one device's.
    EXPECT_EQ(sheet.planLine().toStdString(), c.title);
    for (const PeriodRow& r : sheet.periodRows().rows()) EXPECT_EQ(r.forOneDevice, "");
    // The cards can show list prices at once, but the pay bar names no amount until the gateway
    // has quoted one.
    EXPECT_EQ(sheet.payAmount(), "—");
    ASSERT_FALSE(gateway.quotes.empty());
    // Answering the newest quote is not enough by itself: what waits on the future runs in
    // settle(), so the expectations come after it.
    gateway.quotes.back().answer.setValue(yearlyQuote(c.quoted));
    settle();
    const std::string amount = formatCents(c.quoted).toStdString();
    // For the three-device case this card has to move from the listed ¥1152 to the quoted 105984
    // cents. A missing yearly row would read as an empty string and fail here.
    EXPECT_EQ(prices(sheet)["yearly"], amount) << "the chosen card shows the quote";
    EXPECT_EQ(sheet.payAmount().toStdString(), amount);
    ASSERT_TRUE(sheet.payEnabled());
    sheet.pay();
    // The total is passed explicitly because orderOf() falls back to 2000 cents, which would make
    // the checkout disagree with the sheet.
    gateway.orders.back().answer.setValue(orderOf("R1", "pending", c.quoted));
    settle();
    auto* checkout = sheet.checkout();
    ASSERT_NE(checkout, nullptr);
    EXPECT_EQ(checkout->amount().toStdString(), amount);
    // The test never chooses a method; the checkout call made once the order arrives shows which
    // one was preselected. Its payment promise stays unanswered.
    EXPECT_EQ(gateway.calls.back(), "checkout R1 " + c.method) << "the method that can pay";
  }
}

TEST_F(Amounts, EveryPackIsACardOfItsOwnInTheShopsOrder) {
  // The packs given here replace the bench's two default packs. Both 100 GB entries differ in
  // price alone, and the dearer comes first, so sorting by price or merging by size would show.
  start(shopOf({{"plan", "premium"}, {"running", true}},
               {{"packs",
                 {{{"gb", 100}, {"amount_cents", 900}},
                  {{"gb", 100}, {"amount_cents", 800}},
                  {{"gb", 1024}, {"amount_cents", 6000}},
                  {{"gb", 1536}, {"amount_cents", 8000}}}}}));
  TrafficSheetModel sheet;
  sheet.runOn(*container);
  sheet.start(*container->read(testShopProvider));
  // Reads the rows afresh at each call, so the same lambda serves before and after choosePack().
  auto shown = [&] {
    std::vector<std::tuple<std::string, std::string, bool>> out;
    for (const PackRow& r : sheet.packRows().rows()) out.emplace_back(r.size, r.price, r.chosen);
    return out;
  };
  using Row = std::tuple<std::string, std::string, bool>;
  // Sizes turn to TB at 1024 GB, so 1536 GB reads 1.5 TB. The rate is rounded to the cent: 6000 /
  // 1024 is about 5.86 cents, shown as ¥0.06.
  EXPECT_EQ(shown(), (std::vector<Row>{{"100 GB", "¥9 · about ¥0.09/GB", false},
                                       {"100 GB", "¥8 · about ¥0.08/GB", false},
                                       {"1 TB", "¥60 · about ¥0.06/GB", true},
                                       {"1.5 TB", "¥80 · about ¥0.05/GB", false}}));
  EXPECT_EQ(sheet.payTitle(), "Add traffic · 1 TB");
  // The choice is made by card index. Were it kept by size, both 100 GB cards would be marked and
  // the check of the first one would fail.
  sheet.choosePack(1);
  EXPECT_EQ(sheet.payAmount(), "¥8");
  EXPECT_EQ(std::get<2>(shown()[0]), false) << "only the card tapped is chosen";
  EXPECT_EQ(std::get<2>(shown()[1]), true);
  sheet.pay();
  // There is no settle() in between, so pay() must send the order before it returns. The text is
  // compared as dumped, key order included.
  EXPECT_EQ(gateway.calls.back(), R"(order {"kind":"traffic","gb":100})");
}

TEST_F(Amounts, AResumedOrderKeepsItsMethodAndItsCancelEndsTheUnfinishedOrder) {
  start(shopOf({{"plan", "premium"}, {"running", true}, {"seats", {{"phone", 1}}}},
               {{"payment_methods", kBalanceAndCard}}));
  // Started with the card, and left unpaid.
  {
    // This checkout lives in a block of its own, so it is destroyed before the second start()
    // replaces the container.
    auto first = std::make_unique<CheckoutModel>(
        gateway.services(), orderOf("P9", "pending"),
        gateway::ShopInfo::fromJson({{"shop", {{"payment_methods", kBalanceAndCard}}}})
            .paymentMethods,
        std::nullopt, false);
    first->chooseMethod("card");
    first->pay();
    settle();
    EXPECT_EQ(gateway.calls.back(), "checkout P9 card");
  }
  // The gateway is not reset here: the calls of the first checkout stay recorded, and the new shop
  // data names P9 as the account's pending order.
  start(shopOf(
      {{"plan", "premium"}, {"running", true}, {"seats", {{"phone", 1}}}, {"pending_order", "P9"}},
      {{"payment_methods", kBalanceAndCard}}));
  RenewSheetModel sheet;
  sheet.runOn(*container);
  sheet.start(*container->read(testShopProvider));
  EXPECT_EQ(sheet.pendingOrder(), "P9");
  gateway.quotes.back().answer.setValue(yearlyQuote(28800));
  settle();
  // The quote has already arrived, which in the first test was enough to enable paying, so here it
  // is the pending order that keeps the bar shut.
  EXPECT_FALSE(sheet.payEnabled()) << "an unfinished order shuts the pay bar";
  sheet.resumePending();
  gateway.orders.back().answer.setValue(orderOf("P9", "pending"));
  settle();
  CheckoutModel* resumed = sheet.resumed();
  ASSERT_NE(resumed, nullptr);
  // orderOf() puts no payment method into the order, so card cannot have come from the fetched
  // data.
  EXPECT_EQ(resumed->method(), std::optional<std::string>("card"));
  resumed->cancelOrder();
  // cancelOrder() has queued a call of its own, so back() is now the cancel and no longer the
  // fetch answered above.
  gateway.orders.back().answer.setValue(orderOf("P9", "cancelled"));
  settle();
  resumed->leave();  // the page closes on the cancel
  settle();
  // The test shop still lists P9, since the bench merely counts invalidations; the sheet itself
  // has to let go of the order.
  EXPECT_EQ(sheet.pendingOrder(), "");
  EXPECT_TRUE(sheet.payEnabled()) << "Renew is offered again";
}

}  // namespace
}  // namespace tw::shop::test
