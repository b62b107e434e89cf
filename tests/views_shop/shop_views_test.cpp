// The shop page, the checkout and the "Me" page as QML over scripted gateways: what they show, a
// tap through the choices, and review screenshots (light, dark, compact, Arabic mirrored).
#include <QQuickItem>

#include "shop_bench.h"
#include "support/view_fixture.h"
#include "views/shared/view_requests.h"
#include "views/shop/checkout_model.h"
#include "views/shop/shop_snapshot.h"

namespace tw::shop::test {
namespace {

using namespace std::chrono_literals;

// Loads the shop's QML into a test window, clicks items found by objectName and reads their
// properties back, while a scripted gateway holds quotes and orders until they are answered. Three
// QML hosts give three ways in: the shop page by itself, a checkout handed in as a property, and a
// navigator over which sheets open on request. open() and sheet() return a running fixture;
// settle() lets pending work finish, and advance() also moves time on for delays and animations.
// The language and the messenger are global, so they are put back after use.
constexpr char kShopHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
Item {
    ShopView { anchors.fill: parent }
    PopupLayer { anchors.fill: parent }
}
)";

// The checkout is a required property, so the model has to be passed along when this host is
// loaded; without it the root item can't be created. PopupLayer stands last because later siblings
// are drawn on top.
constexpr char kCheckoutHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
Item {
    required property CheckoutModel checkout
    CheckoutView { anchors.fill: parent; checkout: parent.checkout }
    PopupLayer { anchors.fill: parent }
}
)";

// The shell's view-request host over the root navigator, as the sheets open in the app.
constexpr char kSheetHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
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

// Holds what outlives a single view: the scripted gateway, the messages shown and the answer of
// the last sheet. The view fixture itself is returned to the test, so one test can open several
// views in turn over the same gateway.
class ShopViews : public ::testing::Test {
 protected:
  // English is loaded for each test, because the checks compare English texts and a test that
  // stopped early may have left Arabic behind.
  ShopViews() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
  }
  // The destructor's body runs before the members are destroyed, so the global messenger never
  // points at a dead Shown.
  ~ShopViews() override { globalState().messenger = previous_; }

  // Opens the shop page over the given shop and returns it with its first quote already answered,
  // so a test starts from a pay bar that shows ¥288.
  std::unique_ptr<tw::test::ViewFixture> open(gateway::ShopInfo shop, QSize size = {900, 900}) {
    auto f = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{gatewayShopProvider.overrideWith([shop](state::Ref&) {
                                       return async::makeReadyFuture(shop);
                                     }),
                                     shopServicesProvider.overrideWithValue(gateway.services())},
        size);
    EXPECT_TRUE(f->load(kShopHost));
    f->settle();
    // 300 ms is past the 250 ms the page waits before asking for a quote, so the request is in the
    // queue for the loop below.
    f->advance(300ms);
    // Answered quotes are taken off, so whatever a test later finds in the queue is a new request.
    while (!gateway.quotes.empty()) {
      gateway.quotes.front().answer.setValue(quoteOf(28800));
      gateway.quotes.pop_front();
    }
    f->settle();
    return f;
  }

  // Opens a sheet of the shop data through the host, as the shop's entries do.
  std::unique_ptr<tw::test::ViewFixture> sheet(views::PageId kind, gateway::ShopInfo shop,
                                               QSize size = {900, 900}) {
    // The shop's provider isn't overridden here, only the services: the shop data reaches the
    // sheet in the snapshot below.
    auto f = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{shopServicesProvider.overrideWithValue(gateway.services())},
        size);
    EXPECT_TRUE(f->load(kSheetHost));
    f->advance(300ms);
    views::ViewArgs args;
    args.subject = new ShopSnapshot(std::move(shop));
    // The host has to be loaded before this, as its ViewRequestHost is what opens the sheet. The
    // future is kept so that a test can read the sheet's answer once it has closed.
    closed = f->container().read(views::viewRequestsProvider)->open(kind, args);
    f->advance(800ms);
    return f;
  }
  // Gives null both for an item that doesn't exist and for one that exists but is hidden, so a
  // single check covers a closed sheet either way.
  QQuickItem* visibleItem(tw::test::ViewFixture& f, const char* name) {
    QQuickItem* i = f.find(name);
    return i && i->isVisible() ? i : nullptr;
  }
  // Answers all waiting quotes with the same total in cents: 24600 shows as ¥246. With nothing
  // waiting it only lets 100 ms pass.
  void answerQuotes(tw::test::ViewFixture& f, std::int64_t total) {
    while (!gateway.quotes.empty()) {
      gateway.quotes.front().answer.setValue(quoteOf(total));
      gateway.quotes.pop_front();
    }
    f.advance(100ms);
  }

  ScriptedShop gateway;
  Shown shown;
  // Belongs to the sheet opened last; the next call of sheet() replaces it.
  async::Future<views::ViewResult> closed;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(ShopViews, FiveTapsOnPlusAskForOneQuoteAndThePayBarShowsIt) {
  auto f = open(shopOf());
  ASSERT_NE(f->find("plan_premium"), nullptr);
  EXPECT_EQ(f->find("payAmount")->property("text").toString(), "¥288");
  QQuickItem* plus = f->find("plus_phone");
  ASSERT_NE(plus, nullptr);
  // The quote that open() answered is already counted, so the check below is relative to this
  // number.
  const int before = gateway.count("quote");
  for (int i = 0; i < 5; ++i) {
    f->click(plus);
    // 50 ms is shorter than the 250 ms delay, so no quote goes out between taps. The 300 ms after
    // the loop then lets the last tap's delay run out once.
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
    // The language is loaded before the view, so its texts are built in Arabic from the start;
    // mirroring is a separate switch on the fixture. Each round ends in English again.
    if (s.rtl) AppLocalizations::load(l10n::Locale{"ar", "", ""});
    auto f = open(shopOf({{"invited_first", true}}), s.size);
    f->setDark(s.dark);
    f->setRightToLeft(s.rtl);
    f->advance(300ms);  // the cards fade to the new colours
    EXPECT_FALSE(f->screenshot(s.name).isEmpty());
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  for (const Shot& s : shots) {
    if (s.rtl) AppLocalizations::load(l10n::Locale{"ar", "", ""});
    tw::test::ViewFixture f({shopServicesProvider.overrideWithValue(gateway.services())}, s.size);
    // The model has no parent and belongs to the test, which deletes it at the end of the round.
    auto* checkout = new CheckoutModel(gateway.services(), orderOf("T100", "pending", 28800),
                                       {{"alipay", "Alipay", ""}, {"card", "Card", "card"}},
                                       std::nullopt, false);
    ASSERT_TRUE(f.load(kCheckoutHost, {{"checkout", QVariant::fromValue(checkout)}}));
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    EXPECT_TRUE(f.find("checkoutPay")->isVisible());
    // The first four letters are "shop", so "shop-compact" becomes "checkout-compact". The
    // temporary string lives until the end of the expression, which keeps c_str() valid during the
    // call.
    EXPECT_FALSE(f.screenshot(std::string(s.name).replace(0, 4, "checkout").c_str()).isEmpty());
    // The view goes first, since its bindings still read the model.
    f.unload();
    delete checkout;
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
}

// The size a pack's card shows.
QString packSizeShown(QQuickItem* card) {
  // Takes the first text that ends in a blank and a unit, such as "1 TB", which passes over a
  // price like "¥60". A card without such a text gives an empty string.
  for (QQuickItem* i : card->findChildren<QQuickItem*>())
    if (i->property("text").toString().endsWith(" TB") ||
        i->property("text").toString().endsWith(" GB"))
      return i->property("text").toString();
  return {};
}

// The account behind the sheet tests: a running plan with a period and devices, which is what a
// renewal is quoted for. It is shared and const, so a test that needs more changes a copy.
const gateway::Json kRenewing = {{"plan", "premium"},
                                 {"running", true},
                                 {"period", "quarterly"},
                                 {"expires_at", "2027-01-15T00:00:00Z"},
                                 {"seats", {{"phone", 2}, {"big", 1}}}};

TEST_F(ShopViews, TheRenewalSheetRequotesOnEachPeriodAndItsLinksHandOn) {
  auto f = sheet(views::PageId::RenewSheet, shopOf(kRenewing));
  ASSERT_TRUE(visibleItem(*f, "renewSheet"));
  // Each device kept whole with its count, so a narrow sheet never wraps "× 1" onto a line.
  EXPECT_EQ(f->find("renewPlan")->property("text").toString(),
            "Premium · Phones\u00A0×\u00A02 · Computers / TVs\u00A0×\u00A01");
  ASSERT_EQ(gateway.count("quote"), 1) << "quoted at once, without a delay";
  EXPECT_NE(gateway.calls.back().find("quarterly"), std::string::npos) << "the account's period";
  // The search asks for visibility as well as the name, so a hidden pay bar elsewhere in the tree
  // can't be picked.
  QQuickItem* amount =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "payAmount" && i->isVisible(); });
  ASSERT_TRUE(amount);
  answerQuotes(*f, 24600);
  EXPECT_EQ(amount->property("text").toString(), "¥246");
  // A change of period clears the amount at once; the older answer is dropped.
  f->click(f->find("period_yearly"));
  // No answer is given in between, so the dash shows that the old amount is gone before the new
  // quote arrives.
  f->settle();
  EXPECT_EQ(amount->property("text").toString(), "—");
  f->click(f->find("period_monthly"));
  f->settle();
  ASSERT_EQ(gateway.quotes.size(), 2u);
  // The back of the queue is the monthly request and the front the yearly one. The newer is
  // answered first with 9000, then the older with 86400; ¥90 has to stay and ¥864 must not appear.
  gateway.quotes.back().answer.setValue(quoteOf(9000));
  gateway.quotes.front().answer.setValue(quoteOf(86400));
  gateway.quotes.clear();
  f->advance(100ms);
  EXPECT_EQ(amount->property("text").toString(), "¥90");

  // The links close the list, under the quote's lines: scrolled to, as a user does.
  QQuickItem* list = f->find("renewScroll");
  ASSERT_TRUE(list);
  // The furthest the list can scroll. Content of 700 in a height of 500 gives 200; content shorter
  // than the list would give a negative number, which max() below turns into 0.
  const double end = list->property("contentHeight").toDouble() - list->height();
  list->setProperty("contentY", std::max(0.0, end));
  f->settle();
  f->click(f->find("renewMore"));
  f->advance(800ms);
  ASSERT_TRUE(closed.hasValue());
  // The sheet's answer names the shop page as the next one.
  EXPECT_EQ(closed.value(), views::ViewAnswer{.next = views::PageId::ShopPage});
  EXPECT_FALSE(visibleItem(*f, "renewSheet"));
}

TEST_F(ShopViews, TheTrafficSheetChoosesTheTerabyteAndTurnsIntoTheCheckout) {
  auto f = sheet(views::PageId::TrafficSheet,
                 shopOf(kRenewing, {{"packs",
                                     {{{"gb", 100}, {"amount_cents", 900}},
                                      {{"gb", 512}, {"amount_cents", 3500}},
                                      {{"gb", 1024}, {"amount_cents", 6000}},
                                      {{"gb", 2048}, {"amount_cents", 11000}}}}}));
  ASSERT_TRUE(visibleItem(*f, "trafficSheet"));
  // The third of four packs, so neither a choice of the first nor of the last one would pass. The
  // items are named after their size in GB.
  QQuickItem* tb = f->find("pack_1024");
  ASSERT_TRUE(tb);
  EXPECT_TRUE(tb->property("selected").toBool());
  EXPECT_EQ(packSizeShown(tb), "1 TB");
  QQuickItem* amount =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "payAmount" && i->isVisible(); });
  // No quote is answered in this test: the amount comes from the pack's own price, 6000 cents.
  EXPECT_EQ(amount->property("text").toString(), "¥60");
  f->click(f->find("pack_2048"));
  f->settle();
  EXPECT_EQ(amount->property("text").toString(), "¥110");
  EXPECT_FALSE(f->find("pack_1024")->property("selected").toBool());
  QQuickItem* pay =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "payButton" && i->isVisible(); });
  ASSERT_TRUE(pay);
  f->click(pay);
  f->settle();
  ASSERT_EQ(gateway.orders.size(), 1u);
  // The order has to carry the pack clicked last, not the one selected when the sheet opened.
  EXPECT_NE(gateway.orders.front().call.find("\"gb\":2048"), std::string::npos)
      << gateway.orders.front().call;
  gateway.orders.front().answer.setValue(orderOf("T200", "pending", 11000));
  gateway.orders.pop_front();
  f->advance(800ms);
  EXPECT_TRUE(visibleItem(*f, "sheetCheckout")) << "the sheet turns into the order's checkout";
}

TEST_F(ShopViews, ASheetWithAnUnfinishedOrderKeepsItsPayBarShutAndContinuesThatOrder) {
  gateway::Json account = kRenewing;
  account["pending_order"] = "T77";
  for (auto kind : {views::PageId::RenewSheet, views::PageId::TrafficSheet}) {
    SCOPED_TRACE(std::string(views::pageInfo(kind).name));
    // Both sheets run over the same gateway, so what the first one left is cleared before front()
    // is read for the second.
    gateway.orders.clear();
    gateway.calls.clear();
    auto f = sheet(kind, shopOf(account));
    // Waiting quotes are answered first, so that a missing amount can't be what shuts the pay bar.
    answerQuotes(*f, 24600);
    QQuickItem* pay = f->findWhere(
        [](QQuickItem* i) { return i->objectName() == "payButton" && i->isVisible(); });
    ASSERT_TRUE(pay);
    EXPECT_FALSE(pay->isEnabled());
    QQuickItem* resume = f->findWhere(
        [](QQuickItem* i) { return i->objectName() == "pendingContinue" && i->isVisible(); });
    ASSERT_TRUE(resume);
    f->click(resume);
    f->settle();
    ASSERT_FALSE(gateway.orders.empty());
    // Continuing asks for the existing order by its number and creates no new one.
    EXPECT_EQ(gateway.orders.front().call, "fetch T77");
    gateway.orders.front().answer.setValue(orderOf("T77", "pending", 6000));
    gateway.orders.pop_front();
    f->advance(800ms);
    EXPECT_FALSE(visibleItem(*f, "sheetCheckout")) << "not the sheet's embedded checkout";
    // The page is recognised by its model, not by a name. An item without a "checkout" property
    // yields an invalid QVariant, which casts to null and is passed over.
    QQuickItem* page = f->findWhere([](QQuickItem* i) {
      auto* checkout = qvariant_cast<CheckoutModel*>(i->property("checkout"));
      return i->isVisible() && checkout && !checkout->embedded();
    });
    ASSERT_TRUE(page) << "the order's checkout is a page of its own";
    EXPECT_EQ(gateway.count("checkout"), 0) << "nothing is paid before the user asks";
    QQuickItem* payNow = f->findWhere(
        [](QQuickItem* i) { return i->objectName() == "checkoutPay" && i->isVisible(); });
    ASSERT_TRUE(payNow);
    EXPECT_TRUE(payNow->isEnabled());
  }
}

TEST_F(ShopViews, ScreenshotsOfTheRenewalAndTrafficSheets) {
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  const std::vector<Shot> shots = {{"sheet", {900, 1000}, false, false},
                                   {"sheet", {900, 1000}, true, false},
                                   {"sheet-compact", {400, 900}, false, false},
                                   {"sheet", {900, 1000}, false, true}};
  for (const Shot& s : shots) {
    for (auto kind : {views::PageId::RenewSheet, views::PageId::TrafficSheet}) {
      // The language is set inside the inner loop because each sheet ends by loading English
      // again.
      if (s.rtl) AppLocalizations::load(l10n::Locale{"ar", "", ""});
      auto f = sheet(kind, shopOf(kRenewing), s.size);
      answerQuotes(*f, 24600);
      f->setDark(s.dark);
      f->setRightToLeft(s.rtl);
      f->advance(300ms);
      // The sheet's kind goes in front, so the compact renewal is saved as "renew-sheet-compact".
      const std::string name =
          std::string(kind == views::PageId::RenewSheet ? "renew-" : "traffic-") + s.name;
      EXPECT_FALSE(f->screenshot(name.c_str()).isEmpty());
      AppLocalizations::load(l10n::Locale{"en", "", ""});
    }
  }
}

// Under right to left the pay bar mirrors whole: the amount at the right, the button at the left,
// side by side.
TEST_F(ShopViews, ThePayBarMirrorsUnderRightToLeft) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  auto f = sheet(views::PageId::TrafficSheet, shopOf(kRenewing));
  f->setRightToLeft(true);
  f->advance(300ms);
  QQuickItem* amount =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "payAmount" && i->isVisible(); });
  QQuickItem* pay =
      f->findWhere([](QQuickItem* i) { return i->objectName() == "payButton" && i->isVisible(); });
  ASSERT_TRUE(amount && pay);
  // The two items may have different parents, so their own x can't be compared; scene coordinates
  // can. Mirroring moves the items, but x still grows to the right: a button from 20 to 200 needs
  // the amount to start at 200 or beyond.
  const QRectF a = amount->mapRectToScene(QRectF(0, 0, amount->width(), amount->height()));
  const QRectF b = pay->mapRectToScene(QRectF(0, 0, pay->width(), pay->height()));
  EXPECT_GE(a.left(), b.right()) << "the amount clears the button";
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Under right to left each device row mirrors whole: the name and hint at the right, clear of
// the count's buttons at the left, in both width classes.
TEST_F(ShopViews, TheSeatRowsMirrorUnderRightToLeft) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  for (QSize size : {QSize(900, 1000), QSize(400, 900)}) {
    auto f = open(shopOf(), size);
    f->setRightToLeft(true);
    f->advance(300ms);
    auto rectOf = [&](const QString& name) {
      QQuickItem* item =
          f->findWhere([&](QQuickItem* i) { return i->objectName() == name && i->isVisible(); });
      // A missing or hidden item gives an empty rectangle, which the assertion below catches
      // before positions are compared.
      return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    };
    for (const char* kind : {"phone", "big"}) {
      const QRectF label = rectOf(QStringLiteral("seatName_") + kind);
      const QRectF minus = rectOf(QStringLiteral("minus_") + kind);
      const QRectF plus = rectOf(QStringLiteral("plus_") + kind);
      ASSERT_FALSE(label.isEmpty() || minus.isEmpty() || plus.isEmpty()) << kind;
      // The name has to clear whichever button reaches further right: with minus ending at 56 and
      // plus at 136, it must start at 136 or later.
      EXPECT_GE(label.left(), std::max(minus.right(), plus.right()))
          << kind << " at " << size.width();
    }
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The "Recommended" badge stands above Premium's card, fully below the bar and its fade.
TEST_F(ShopViews, TheRecommendedBadgeSitsClearOfTheAppBar) {
  for (QSize size : {QSize(900, 1000), QSize(400, 900)}) {
    auto f = open(shopOf(), size);
    // The badge is found by its English text, so this test depends on the language the fixture
    // loaded.
    QQuickItem* badge = f->findWhere([](QQuickItem* i) {
      return i->property("text").toString() == "Recommended" && i->isVisible();
    });
    QQuickItem* scrim = f->find("scaffoldHeaderScrim");
    ASSERT_TRUE(badge && scrim);
    // y grows downwards, so the badge's top must not lie above the scrim's bottom edge. With the
    // scrim ending at 96, a badge starting at 96 still passes.
    EXPECT_GE(badge->mapToScene(QPointF(0, 0)).y(),
              scrim->mapToScene(QPointF(0, scrim->height())).y())
        << size.width();
  }
}

}  // namespace
}  // namespace tw::shop::test
