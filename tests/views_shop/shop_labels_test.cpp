// The shop's texts, the figures of its choice controls and how its choices start and move.
#include "shop_bench.h"
#include "views/shop/shop_choices.h"
#include "views/shop/shop_figures.h"
#include "views/shop/shop_labels.h"
#include "views/shop/traffic_sheet_model.h"

namespace tw::shop::test {
namespace {

using gateway::SeatKind;
using gateway::ShopPlan;

// Checks the functions behind the shop's controls on plain values: texts and prices first, then
// the choices a user starts from, changes and sends. No view is opened; the shop data comes from
// shopOf, whose first argument sets the account and whose second replaces parts of the offer. The
// constructor loads English, and en() returns whatever language was loaded last, so a test that
// loads another one must do its English checks first.
class Labels : public ::testing::Test {
 protected:
  Labels() { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  std::shared_ptr<const AppLocalizations> en() { return currentAppLocalizations(); }
};

TEST_F(Labels, AmountsPeriodsSeatsAndPackSizesReadAsTheShopWritesThem) {
  // Whole amounts drop the decimals and others always show two, so 1990 reads ¥19.90 and not
  // ¥19.9, and 5 keeps its leading zero.
  const std::vector<std::pair<std::int64_t, QString>> cents = {
      {0, "¥0"}, {100, "¥1"}, {101, "¥1.01"}, {1990, "¥19.90"}, {2000, "¥20"}, {5, "¥0.05"}};
  for (const auto& [value, text] : cents) EXPECT_EQ(formatCents(value), text) << value;

  // A period key without a text of its own, like "weekly", is shown as it is instead of failing.
  const std::vector<std::pair<std::string, QString>> periods = {
      {"monthly", "1 month"}, {"quarterly", "3 months"}, {"half_yearly", "6 months"},
      {"yearly", "1 year"},   {"two_yearly", "2 years"}, {"weekly", "weekly"}};
  for (const auto& [key, text] : periods) EXPECT_EQ(shopPeriodName(*en(), key), text);

  // A kind with a count of 0 is left out, so no stray separator appears, and no seats at all give
  // an empty text.
  EXPECT_EQ(seatsSummary(*en(), {{SeatKind::phone, 2}, {SeatKind::big, 0}}), "Phones × 2");
  EXPECT_EQ(seatsSummary(*en(), {{SeatKind::big, 1}, {SeatKind::phone, 2}}),
            "Computers / TVs × 1 · Phones × 2");
  EXPECT_EQ(seatsSummary(*en(), {}), "");

  // The switch to terabytes comes at 1024 GB, so 512 stays in gigabytes while 1536 / 1024 gives
  // 1.5 TB.
  const std::vector<std::pair<std::int64_t, QString>> packs = {
      {100, "100 GB"}, {512, "512 GB"}, {1024, "1 TB"}, {1536, "1.5 TB"}, {2048, "2 TB"}};
  for (const auto& [gb, text] : packs) EXPECT_EQ(packSize(gb), text) << gb;
}

TEST_F(Labels, TheDiscountIsCountedInTenthsOnlyInChinese) {
  // The number is the share of the price still to pay: 88 means 100 − 88 = 12% off in English, and
  // 8.8 tenths in Chinese. A whole number of tenths loses its decimal, so 90 reads 9.
  EXPECT_EQ(discountLabel(*en(), 88), "12% off");
  EXPECT_EQ(discountLabel(*en(), 90), "10% off");
  const auto zh = AppLocalizations::load(l10n::Locale{"zh", "", "CN"});
  EXPECT_EQ(discountLabel(*zh, 88), "8.8 折");
  EXPECT_EQ(discountLabel(*zh, 90), "9 折");
}

TEST(ShopFigures, RoundingGoesHalfAwayFromZero) {
  // 5 / 2 = 2.5 goes up to 3 and −2.5 goes down to −3, where plain integer division would give 2
  // and −2. The fourth case is a yearly price per 30 days: 864000 / 365 = 2367.1.
  const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases = {
      {5, 2, 3}, {-5, 2, -3}, {4, 2, 2}, {28800 * 30, 365, 2367}, {7, 3, 2}, {0, 9, 0}};
  for (const auto& [a, b, q] : cases) EXPECT_EQ(roundedDivision(a, b), q) << a << "/" << b;
}

TEST_F(Labels, PeriodsShowTheirPricePerMonthAndASavingOfTenOrMore) {
  const auto shop = shopOf();
  const auto premium = periodChoices(shop, ShopPlan::premium);
  ASSERT_EQ(premium.size(), 3u);
  EXPECT_EQ(premium[0].period, "monthly");
  EXPECT_FALSE(premium[0].perMonthCents);  // 30 days: neither figure
  EXPECT_FALSE(premium[0].savePct);
  // The choice carries the 9 as it is, so savings below ten are not dropped at this level.
  EXPECT_EQ(premium[1].savePct, 9);  // 100 − 8200·100/9000 = 8.9
  EXPECT_EQ(premium[2].perMonthCents, 2367);
  // Measured against twelve single months, as the quarter is against three: 100 − 28800·100/36000
  // = 20.
  EXPECT_EQ(premium[2].savePct, 20);
  EXPECT_EQ(formatCents(*premium[2].perMonthCents), "¥23.67");

  // Standard sells half a year only for another kind than its reference: left out.
  auto json = shopOf();
  // Adds a yearly price for the phone kind only. Standard's periods are taken from its own
  // reference kind, so the yearly key must not appear among the choices.
  json.prices.push_back(gateway::SeatPrice::fromJson({{"plan", "normal"},
                                                      {"seat", "phone"},
                                                      {"period", "yearly"},
                                                      {"amount_cents", 100},
                                                      {"days", 365}}));
  std::vector<std::string> keys;
  for (const auto& c : periodChoices(json, ShopPlan::normal)) keys.push_back(c.period);
  EXPECT_EQ(keys, (std::vector<std::string>{"monthly", "half_yearly"}));
}

TEST_F(Labels, PaymentMethodsAreMarkedByWhatTheyAre) {
  struct Case {
    gateway::PaymentMethod method;
    QString letter, color;
    bool hint;
  };
  // Letter and colour are decided separately. An id that mentions both alipay and usdt gets the
  // letter U but Alipay's colour and hint, and a label naming Alipay is enough for the colour even
  // when the id says nothing. Otherwise the letter is the first character of the name, so an empty
  // name gives none.
  const std::vector<Case> cases = {
      {{"alipay", "Alipay", ""}, "A", "#1677FF", true},
      {{"x", "扫码", "支付宝"}, "扫", "#1677FF", true},
      {{"usdt-trc20", "Tether", ""}, "U", "#26A17B", true},
      {{"alipay_usdt", "Pay", ""}, "U", "#1677FF", true},
      {{"card", "Card", "card"}, "C", "", false},
      {{"store", "", ""}, "", "", false},
  };
  for (const Case& c : cases) {
    const MethodLook look = methodLook(*en(), c.method);
    EXPECT_EQ(look.letter, c.letter) << c.method.id;
    EXPECT_EQ(methodToneColor(look.tone), c.color) << c.method.id;
    EXPECT_EQ(!look.hint.isEmpty(), c.hint) << c.method.id;
  }
  EXPECT_EQ(methodLook(*en(), {"alipay_usdt", "Pay", ""}).hint, en()->shopPayHintAlipay());
}

TEST_F(Labels, TheTerabytePackIsChosenFirstAndEachPackShowsItsPricePerGigabyte) {
  // The 1024 GB pack wins wherever it stands in the list. Without it the first pack is taken, and
  // an empty list gives no pack.
  EXPECT_EQ(firstPack({{100, 900}, {512, 3000}, {1024, 5000}, {2048, 9000}})->gb, 1024);
  EXPECT_EQ(firstPack({{100, 900}, {2048, 9000}})->gb, 100);
  EXPECT_FALSE(firstPack({}));
  EXPECT_EQ(perGbCents({1024, 5000}), 5);  // 4.88
  EXPECT_EQ(perGbCents({3, 10}), 3);       // 3.33
}

TEST_F(Labels, TheChoicesStartFromTheAccountAndTheMode) {
  struct Case {
    const char* name;
    gateway::Json account;
    ShopMode mode;
    ShopPlan plan;
    std::string period;
    ShopSeats seats;
  };
  // A running plan keeps its own values, while an expired one starts like a new account. An
  // upgrade adds up all the seats, 2 + 1 = 3 phones, and never goes below one. Adding devices
  // starts at 1 even with 4 owned, because the count there is what is added and not the total.
  const std::vector<Case> cases = {
      {"new account",
       gateway::Json::object(),
       ShopMode::buy,
       ShopPlan::premium,
       "yearly",
       {{SeatKind::phone, 1}}},
      {"running Standard keeps plan, seats and period",
       {{"plan", "normal"}, {"running", true}, {"period", "half_yearly"}, {"seats", {{"any", 3}}}},
       ShopMode::buy,
       ShopPlan::normal,
       "half_yearly",
       {{SeatKind::any, 3}}},
      {"expired Standard is offered Premium",
       {{"plan", "normal"}, {"running", false}, {"period", "monthly"}, {"seats", {{"any", 3}}}},
       ShopMode::buy,
       ShopPlan::premium,
       "yearly",
       {{SeatKind::phone, 1}}},
      {"a period no longer sold falls back to the first one",
       {{"plan", "normal"}, {"running", true}, {"period", "yearly"}},
       ShopMode::buy,
       ShopPlan::normal,
       "monthly",
       {{SeatKind::any, 1}}},
      {"upgrade counts every device as a phone",
       {{"plan", "normal"}, {"running", true}, {"seats", {{"any", 2}, {"big", 1}}}},
       ShopMode::upgrade,
       ShopPlan::premium,
       "monthly",
       {{SeatKind::phone, 3}}},
      {"upgrade with no devices asks for one",
       {{"plan", "normal"}, {"running", true}},
       ShopMode::upgrade,
       ShopPlan::premium,
       "monthly",
       {{SeatKind::phone, 1}}},
      {"add devices starts at one of the plan",
       {{"plan", "premium"}, {"running", true}, {"period", "yearly"}, {"seats", {{"phone", 4}}}},
       ShopMode::addSeats,
       ShopPlan::premium,
       "yearly",
       {{SeatKind::phone, 1}}},
  };
  for (const Case& c : cases) {
    const ShopChoices got = initialChoices(shopOf(c.account), c.mode);
    EXPECT_EQ(got.plan, c.plan) << c.name;
    EXPECT_EQ(got.period, c.period) << c.name;
    EXPECT_EQ(got.seats, c.seats) << c.name;
  }
  // The order is checked as well as the content.
  EXPECT_EQ(planKinds(ShopPlan::premium), (std::vector<SeatKind>{SeatKind::phone, SeatKind::big}));
}

TEST_F(Labels, ChangingThePlanKeepsOnlyAPeriodItSellsAndDevicesStayWithinFifty) {
  const auto shop = shopOf();
  ShopChoices c{ShopPlan::premium, "quarterly", {{SeatKind::phone, 4}, {SeatKind::big, 2}}};
  // The plans sell different seat kinds, so the 4 phones and 2 big devices don't carry over and
  // Standard starts again at one.
  const ShopChoices normal = withPlan(c, shop, ShopPlan::normal);
  EXPECT_EQ(normal.period, "monthly");  // Standard sells no quarter and no year
  EXPECT_EQ(normal.seats, (ShopSeats{{SeatKind::any, 1}}));
  // Choosing the plan that is already chosen changes nothing, so the seat counts survive a
  // repeated tap.
  EXPECT_EQ(withPlan(c, shop, ShopPlan::premium), c);
  EXPECT_EQ(withPlan(ShopChoices{ShopPlan::normal, "monthly", {}}, shop, ShopPlan::premium).period,
            "monthly");

  ShopChoices s{ShopPlan::premium, "yearly", {{SeatKind::phone, 49}}};
  // Counts are held between 0 and 50: 51 becomes 50, and the −1 below becomes 0.
  s = withSeats(s, SeatKind::phone, 51);
  EXPECT_EQ(seatCount(s.seats, SeatKind::phone), 50);
  s = withSeats(s, SeatKind::big, -1);
  EXPECT_EQ(s.seats, (ShopSeats{{SeatKind::phone, 50}, {SeatKind::big, 0}}));
  // A kind at 0 stays in the choices but not in the request.
  const auto request = std::get<gateway::BuySeats>(shopRequest(ShopMode::buy, s));
  EXPECT_EQ(gateway::seatsJson(request.seats).dump(), R"({"phone":50})");
  EXPECT_EQ(gateway::shopRequestJson(shopRequest(ShopMode::addSeats, s)).dump(),
            R"({"kind":"add_seats","add":{"phone":50}})");
}

TEST_F(Labels, TheDiscountHintNamesTheNextStepOrWhatApplies) {
  const auto shop = shopOf();
  struct Case {
    ShopMode mode;
    std::int64_t devices;
    QString hint;
  };
  // The offer has steps at 2 devices (5%) and 5 devices (20%). One device is 1 short of the first
  // step and three are 2 short of the second; at six no step is left, so the hint names the
  // discount that applies.
  const std::vector<Case> cases = {
      {ShopMode::buy, 1, "Add 1 more for 5% off on the whole order"},
      {ShopMode::buy, 3, "Add 2 more for 20% off on the whole order"},
      {ShopMode::buy, 6, "20% off on the whole order"},
      {ShopMode::buy, 0, "Add 2 more for 5% off on the whole order"},
  };
  for (const Case& c : cases) {
    const ShopChoices choices{ShopPlan::normal, "monthly", {{SeatKind::any, c.devices}}};
    EXPECT_EQ(discountHint(*en(), shop, c.mode, choices), c.hint) << c.devices;
  }
  // No discount reachable: no hint.
  const ShopChoices many{ShopPlan::premium, "monthly", {{SeatKind::phone, 2}}};
  EXPECT_EQ(discountHint(*en(), shopOf({}, {{"discounts", gateway::Json::object()}}), ShopMode::buy,
                         many),
            "");
  // Adding devices counts the ones the account has.
  const auto owned = shopOf({{"plan", "normal"}, {"running", true}, {"seats", {{"any", 3}}}});
  // 3 owned and 1 chosen make 4, one short of the step at 5. Counting only the chosen device would
  // point to the 5% step instead.
  EXPECT_EQ(discountHint(*en(), owned, ShopMode::addSeats,
                         {ShopPlan::normal, "monthly", {{SeatKind::any, 1}}}),
            "Add 1 more for 20% off on the whole order");
}

}  // namespace
}  // namespace tw::shop::test
