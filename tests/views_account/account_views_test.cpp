// The "Me" page as QML over a session that answers at once: the account, its devices and the
// rows that are offered, with review screenshots (light, dark, compact, Arabic mirrored).
#include <gtest/gtest.h>

#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_session.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/account/account_services.h"

namespace tw::account::test {
namespace {

constexpr char kHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
Item {
    GatewayAccountView { anchors.fill: parent }
    PopupLayer { anchors.fill: parent }
}
)";

std::shared_ptr<const AccountServices> answeringServices() {
  auto s = std::make_shared<AccountServices>();
  s->fetchAccount = [] {
    return async::makeReadyFuture(gateway::AccountOverview::fromJson(
        {{"account", {{"id", "acc-1"}, {"username", "demo"}, {"email", "demo@tarnwick.test"}}},
         {"card",
          {{"expired", false},
           {"account_traffic", {{"used_bytes", 3221225472}, {"total_bytes", 107374182400}}},
           {"devices", {{"limit", 5}, {"bound", 2}}},
           {"benefits", {"Streaming", "AI"}}}}}));
  };
  s->fetchDevices = [] {
    return async::makeReadyFuture(gateway::DeviceList::fromJson(
        {{"devices",
          {{{"id", "d1"},
            {"category", "pc"},
            {"model", "ThinkPad"},
            {"platform", "linux"},
            {"current", true}},
           {{"id", "d2"}, {"category", "phone"}, {"platform", "ios"}, {"model", "iPhone"}},
           // A long detail wraps at compact width.
           {{"id", "d3"},
            {"category", "tv"},
            {"platform", "android"},
            {"os_version", "Android TV 12 (SKQ1.220303.001)"},
            {"model", "Living room television"},
            {"last_seen_at", "2026-12-19T09:30:00Z"}}}},
         {"unbind", {{"next_allowed_at", "2026-12-20T10:00:00Z"}}}}));
  };
  s->unbind = [](std::string) { return async::makeReadyFuture(gateway::UnbindResult{}); };
  s->signOut = [] { return async::makeReadyFuture(); };
  s->refresh = [] { return async::makeReadyFuture(); };
  return s;
}

// The plan card's own holder: a Premium plan that runs to the end of next year.
state::Override planCard() {
  return gatewayAccountCardProvider.overrideWith([](state::Ref&) {
    return async::makeReadyFuture(
        std::optional(gateway::AccountCard::fromJson({{"plan_name", "Premium"},
                                                      {"expires_at", "2027-12-30T00:00:00Z"},
                                                      {"traffic",
                                                       {{"used_bytes", 3221225472},
                                                        {"total_bytes", 107374182400},
                                                        {"remaining_bytes", 104152956928}}}})));
  });
}

GatewaySessionState signedIn() {
  GatewaySessionState s;
  s.ready = true;
  s.signedIn = true;
  s.account = gateway::GatewayAccount{};
  s.account->id = "acc-1";
  return s;
}

TEST(AccountViews, ScreenshotsOfTheMePage) {
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  const std::vector<Shot> shots = {{"me", {900, 1100}, false, false},
                                   {"me", {900, 1100}, true, false},
                                   {"me-compact", {400, 1100}, false, false},
                                   {"me", {900, 1100}, false, true},
                                   {"me-compact", {400, 1100}, false, true}};
  for (const Shot& s : shots) {
    AppLocalizations::load(l10n::Locale{s.rtl ? "ar" : "en", "", ""});
    tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                             accountServicesProvider.overrideWithValue(answeringServices())},
                            s.size);
    ASSERT_TRUE(f.load(kHost));
    f.settle();
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    ASSERT_NE(f.find("device_d2"), nullptr);
    // The long detail wraps inside its row, whole, at every width.
    QQuickItem* row = f.find("device_d3");
    ASSERT_NE(row, nullptr);
    QQuickItem* detail = f.findWhere([row](QQuickItem* i) {
      return i->parentItem() && i->parentItem()->parentItem() == row &&
             i->property("text").toString().contains("SKQ1");
    });
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->property("truncated").toBool()) << s.name;
    EXPECT_LE(detail->mapToItem(row, QPointF(0, detail->height())).y(), row->height()) << s.name;
    EXPECT_TRUE(f.find("accountRow")->isVisible());
    EXPECT_FALSE(f.screenshot(s.name).isEmpty());
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Pressing the language row anywhere opens its menu, not only on the value chip, and every entry
// of the menu shows whole inside the window, the last one too. Each language is listed in its own
// name whatever the language shown, so a user who cannot read it still finds theirs.
TEST(AccountViews, TheWholeLanguageRowOpensItsMenuAndEveryEntryShows) {
  struct Case {
    QSize size;
    double rowFromBottom;  // where the row sits: its top this far above the window's bottom
    const char* language;
    bool dark;
  };
  const Case cases[] = {
      {{1280, 1100}, 550, "en", false}, {{1280, 1100}, 550, "ar", true},
      {{1280, 1100}, 550, "ar", false}, {{420, 800}, 400, "en", true},
      {{420, 800}, 400, "en", false},   {{420, 800}, 400, "ar", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width()) + " " + c.language + (c.dark ? " dark" : ""));
    AppLocalizations::load(l10n::Locale{c.language, "", ""});
    tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                             accountServicesProvider.overrideWithValue(answeringServices())},
                            c.size);
    const bool rtl = std::string(c.language) == "ar";
    f.setRightToLeft(rtl);
    f.setDark(c.dark);
    ASSERT_TRUE(f.load(kHost));
    f.settle();
    QQuickItem* row = f.find("localeItem");
    ASSERT_NE(row, nullptr);
    // Scrolled to its place, as a user scrolls to it.
    QQuickItem* scroll = f.findWhere([](QQuickItem* i) { return i->inherits("QQuickFlickable"); });
    ASSERT_NE(scroll, nullptr);
    auto* content = scroll->property("contentItem").value<QQuickItem*>();
    const double rowY = row->mapToItem(content, QPointF(0, 0)).y();
    scroll->setProperty("contentY", std::max(0.0, rowY - (c.size.height() - c.rowFromBottom)));
    f.settle();
    // Near the row's start, away from the chip at its end.
    const QPointF title =
        row->mapToScene(QPointF(row->width() * (rtl ? 0.75 : 0.25), row->height() / 2));
    f.press(title);
    f.release(title);
    f.advance(std::chrono::milliseconds(600));
    const QString entries[] = {currentAppLocalizations()->defaultText(), "English",
                               QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629"),
                               QStringLiteral("\u4E2D\u6587\u7B80\u4F53")};
    for (const QString& label : entries) {
      QQuickItem* entry = f.menuRow(label);
      ASSERT_NE(entry, nullptr) << label.toStdString();
      const QRectF box = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
      EXPECT_GE(box.top(), 0) << label.toStdString();
      EXPECT_LE(box.bottom(), c.size.height()) << label.toStdString() << " is cut off";
    }
    f.screenshot(("language-menu-" + std::to_string(c.size.width()) + "-" + c.language).c_str());
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// A live switch of the language: every text of the page follows at once, the devices' title
// and rows too.
TEST(AccountViews, EveryTextFollowsALiveLanguageSwitch) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                           accountServicesProvider.overrideWithValue(answeringServices())},
                          {900, 1100});
  ASSERT_TRUE(f.load(kHost));
  f.settle();
  auto shows = [&f](const QString& text) {
    return f.findWhere([&text](QQuickItem* i) {
      return i->isVisible() && i->property("text").toString() == text;
    }) != nullptr;
  };
  ASSERT_TRUE(shows("Devices 2 / 5"));
  ASSERT_TRUE(shows("ThinkPad (This device)"));

  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f.container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f.settle();
  const auto ar = currentAppLocalizations();
  EXPECT_FALSE(shows("Devices 2 / 5")) << "no English left in the Arabic page";
  EXPECT_TRUE(shows(ar->gatewayDevices() + " 2 / 5"));
  EXPECT_TRUE(shows("ThinkPad (" + ar->gatewayThisDevice() + ")"));
  EXPECT_TRUE(shows(ar->gatewayApproveTv()));
  EXPECT_TRUE(shows(ar->mineDiagnostic()));
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Under the account row the plan card of the home page (plan, data left, expiry); the rows that
// only tell (the account, its data, what the plan includes) are read as text, take no tap and no
// Tab stop, while the rows that do something stay buttons.
TEST(AccountViews, ThePlanCardShowsAndRowsThatOnlyTellAreNotButtons) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                           accountServicesProvider.overrideWithValue(answeringServices())},
                          {900, 1400});
  ASSERT_TRUE(f.load(kHost));
  f.settle();
  QQuickItem* card = f.find("accountPlanCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_GT(card->height(), 40);
  QQuickItem* account = f.find("accountRow");
  ASSERT_NE(account, nullptr);
  EXPECT_GT(card->mapToScene(QPointF(0, 0)).y(), account->mapToScene(QPointF(0, 0)).y());
  EXPECT_TRUE(f.findWhere([](QQuickItem* i) {
    return i->isVisible() && i->property("text").toString() == "Premium";
  })) << "the plan's name";
  for (const char* name : {"accountRow", "accountTrafficRow", "accountBenefitsRow"}) {
    SCOPED_TRACE(name);
    QQuickItem* row = f.find(name);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_FALSE(row->property("tappable").toBool());
    EXPECT_FALSE(row->activeFocusOnTab());
  }
  QQuickItem* tv = f.find("approveTvRow");
  ASSERT_NE(tv, nullptr);
  EXPECT_TRUE(tv->property("tappable").toBool());
  EXPECT_TRUE(tv->activeFocusOnTab());
}

// The rows the page offers in its sections: "Log in a TV" ends the devices, the enhanced-mode
// switch leads the settings under its footnote, and "Export diagnostics" is among the help.
TEST(AccountViews, TheTvDiagnosticsAndEnhancedModeRowsAreOffered) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                           accountServicesProvider.overrideWithValue(answeringServices())},
                          {900, 1400});
  ASSERT_TRUE(f.load(kHost));
  f.settle();
  for (const char* name : {"approveTvRow", "mineDiagnostic", "enhancedModeToggle"}) {
    QQuickItem* row = f.find(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_TRUE(row->isVisible()) << name;
    EXPECT_TRUE(row->isEnabled()) << name;
  }
  QQuickItem* tv = f.find("approveTvRow");
  QQuickItem* lastDevice = f.find("device_d3");
  EXPECT_GT(tv->mapToScene(QPointF(0, 0)).y(), lastDevice->mapToScene(QPointF(0, 0)).y())
      << "at the end of the devices";
  EXPECT_EQ(tv->property("subtitle").toString(), "Enter the 8-character code the TV shows.");
  EXPECT_TRUE(f.findWhere([](QQuickItem* i) {
    return i->isVisible() && i->property("text").toString() ==
                                 "Connect uses the normal mode; turn on enhanced mode to speed up "
                                 "games and every app.";
  }));
}

// The enhanced-mode switch asks for consent before the first authorization and stays off when
// the user declines; the switch follows the patch it writes.
TEST(AccountViews, TheEnhancedModeSwitchAsksFirstAndADeclineLeavesItOff) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  auto dialogs = tw::test::RecordingDialogs::make();
  tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()), planCard(),
                           accountServicesProvider.overrideWithValue(answeringServices()),
                           tw::test::RecordingDialogs::in(dialogs)},
                          {900, 1400});
  ASSERT_TRUE(f.load(kHost));
  f.settle();
  QQuickItem* toggle = f.find("enhancedModeToggle");
  ASSERT_NE(toggle, nullptr);
  ASSERT_FALSE(toggle->property("checked").toBool());
  f.click(toggle);
  f.settle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].title, currentAppLocalizations()->enhancedAuthTitle());
  dialogs->answer(false);
  f.settle();
  EXPECT_FALSE(toggle->property("checked").toBool()) << "declined: still off";
  f.click(toggle);
  f.settle();
  ASSERT_EQ(dialogs->shown.size(), 2u);
  dialogs->answer(true);
  f.settle();
  EXPECT_TRUE(toggle->property("checked").toBool()) << "the switch follows the patch it wrote";
}

}  // namespace
}  // namespace tw::account::test
