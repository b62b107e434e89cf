// The "Me" page as QML over a session that answers at once: the account, its devices and the
// rows that are offered, with review screenshots (light, dark, compact, Arabic mirrored).
#include <gtest/gtest.h>

#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_session.h"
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
    tw::test::ViewFixture f({gatewaySessionProvider.overrideWithValue(signedIn()),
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

}  // namespace
}  // namespace tw::account::test
