// The shop page, the checkout and the "Me" page as QML over scripted gateways: what they show, a
// tap through the choices, and review screenshots (light, dark, compact, Arabic mirrored).
#include <QQuickItem>

#include "shop_bench.h"
#include "support/view_fixture.h"
#include "views/shop/checkout_model.h"

namespace tw::shop::test {
namespace {

using namespace std::chrono_literals;

constexpr char kShopHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

Item {
    ShopView { anchors.fill: parent }
    PopupLayer { anchors.fill: parent }
}
)";

constexpr char kCheckoutHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

Item {
    required property CheckoutModel checkout
    CheckoutView { anchors.fill: parent; checkout: parent.checkout }
    PopupLayer { anchors.fill: parent }
}
)";

class ShopViews : public ::testing::Test {
 protected:
  ShopViews() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
  }
  ~ShopViews() override { globalState().messenger = previous_; }

  std::unique_ptr<tw::test::ViewFixture> open(gateway::ShopInfo shop, QSize size = {900, 900}) {
    auto f = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{gatewayShopProvider.overrideWith([shop](state::Ref&) {
                                       return async::makeReadyFuture(shop);
                                     }),
                                     shopServicesProvider.overrideWithValue(gateway.services())},
        size);
    EXPECT_TRUE(f->load(kShopHost));
    f->settle();
    f->advance(300ms);
    while (!gateway.quotes.empty()) {
      gateway.quotes.front().answer.setValue(quoteOf(28800));
      gateway.quotes.pop_front();
    }
    f->settle();
    return f;
  }

  ScriptedShop gateway;
  Shown shown;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(ShopViews, FiveTapsOnPlusAskForOneQuoteAndThePayBarShowsIt) {
  auto f = open(shopOf());
  ASSERT_NE(f->find("plan_premium"), nullptr);
  EXPECT_EQ(f->find("payAmount")->property("text").toString(), "¥288");
  QQuickItem* plus = f->find("plus_phone");
  ASSERT_NE(plus, nullptr);
  const int before = gateway.count("quote");
  for (int i = 0; i < 5; ++i) {
    f->click(plus);
    f->advance(50ms);
  }
  EXPECT_EQ(f->find("count_phone")->property("text").toString(), "6");
  f->advance(300ms);
  EXPECT_EQ(gateway.count("quote"), before + 1);
  EXPECT_EQ(f->find("discountHint")->property("text").toString(), "8% off on the whole order");
}

TEST_F(ShopViews, ScreenshotsOfTheShopAndTheCheckout) {
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  const std::vector<Shot> shots = {{"shop", {900, 1000}, false, false},
                                   {"shop", {900, 1000}, true, false},
                                   {"shop-compact", {400, 900}, false, false},
                                   {"shop", {900, 1000}, false, true}};
  for (const Shot& s : shots) {
    if (s.rtl) AppLocalizations::load(l10n::Locale{"ar", "", ""});
    auto f = open(shopOf({{"invited_first", true}}), s.size);
    f->setDark(s.dark);
    f->setRightToLeft(s.rtl);
    EXPECT_FALSE(f->screenshot(s.name).isEmpty());
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  for (const Shot& s : shots) {
    if (s.rtl) AppLocalizations::load(l10n::Locale{"ar", "", ""});
    tw::test::ViewFixture f({shopServicesProvider.overrideWithValue(gateway.services())}, s.size);
    auto* checkout = new CheckoutModel(gateway.services(), orderOf("T100", "pending", 28800),
                                       {{"alipay", "Alipay", ""}, {"card", "Card", "card"}},
                                       std::nullopt, false);
    ASSERT_TRUE(f.load(kCheckoutHost, {{"checkout", QVariant::fromValue(checkout)}}));
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    EXPECT_TRUE(f.find("checkoutPay")->isVisible());
    EXPECT_FALSE(f.screenshot(std::string(s.name).replace(0, 4, "checkout").c_str()).isEmpty());
    f.unload();
    delete checkout;
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
}

}  // namespace
}  // namespace tw::shop::test
