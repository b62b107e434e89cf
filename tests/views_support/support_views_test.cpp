// The support pages as QML: the list with its badge, a tap into the thread, the new-inquiry
// sheet, and review screenshots (light, dark, compact, Arabic mirrored).
#include <gtest/gtest.h>

#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_session.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/account/account_services.h"
#include "views/shared/gateway_screen_services.h"
#include "support/view_fixture.h"
#include "ticket_desk.h"

namespace tw::support::test {
namespace {

using namespace std::chrono_literals;
using gateway::Json;

// The smallest shell the pages need: a navigator for pages, a popup layer for sheets and the host
// that turns view requests into pages. The "Me" test swaps the text "SupportView {}" for another
// page, so that text has to stay exactly as written.
constexpr char kHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared
import Tarnwick.Views.Support
Item {
    // The pages the page's view models open by id go on its navigator, as in the shell.
    ViewRequestHost { from: nav; table: NavShellPages {} }
    Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }
    Navigator {
        id: nav
        objectName: "nav"
        anchors.fill: parent
        initialPage: Component { SupportView {} }
    }
    PopupLayer { anchors.fill: parent }
}
)";

// An open, answered ticket with one message from each side, the first with a file attached. The
// subject contains markup characters, so the pages are drawn with text that could be mistaken for
// rich text.
gateway::GatewayTicket threadTicket() {
  return gateway::GatewayTicket::fromJson(
      {{"id", "tk-2"},
       {"subject", "The connection drops every hour <b>since Monday</b>"},
       {"status", "open"},
       {"reply_status", "replied"},
       {"updated_at", "2026-12-18T10:00:00Z"},
       {"messages",
        {tw::testing::TicketDesk::message(
             "m-1", "Since Monday the connection drops every hour, on every line.", false,
             Json::array({{{"id", "a"}, {"filename", "tarnwick-diag-20261218-095500.txt.gz"}}})),
         {{"id", "m-2"},
          {"body", "Thanks for the diagnostics. Please try line 2 and tell us if it holds."},
          {"from", "staff"},
          {"created_at", "2026-12-18T10:00:00Z"}}}}});
}

// Both tickets have been answered, but one is closed, so the badge has to depend on the status as
// well as on the reply.
gateway::GatewayPage<gateway::GatewayTicket> listPage() {
  gateway::GatewayPage<gateway::GatewayTicket> page;
  page.items.push_back(threadTicket());
  page.items.push_back(gateway::GatewayTicket::fromJson({{"id", "tk-1"},
                                                         {"subject", "Invoice for November"},
                                                         {"status", "closed"},
                                                         {"reply_status", "replied"},
                                                         {"created_at", "2026-11-20T10:00:00Z"}}));
  return page;
}

// Fixed values stand in for the gateway, so the pages have their data at once. Only tk-2 has a
// thread here, which makes it the row the tests tap.
std::vector<state::Override> overrides() {
  return {gatewayTicketsProvider.overrideWithValue(listPage()),
          gatewayTicketThreadProvider("tk-2").overrideWithValue(threadTicket())};
}

// The name is the base of the screenshot's name, and the sheet and thread shots are derived from
// it by replacing "support". A new entry therefore needs that word in its name.
struct Shot {
  const char* name;
  QSize size;
  bool dark, rtl;
};
const std::vector<Shot> kShots = {{"support", {900, 700}, false, false},
                                  {"support", {900, 700}, true, false},
                                  {"support-compact", {390, 700}, false, false},
                                  {"support", {900, 700}, false, true}};

TEST(SupportViews, TheListBadgesTheAnsweredOpenTicketAndATapOpensItsThread) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  tw::test::ViewFixture f(overrides(), {900, 700});
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  QQuickItem* open = f.find("ticket_tk-2");
  QQuickItem* closed = f.find("ticket_tk-1");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(closed, nullptr);
  // Every row has an item named ticketBadge, so a search by name alone could return the other
  // row's. This one climbs from each candidate through its parents and accepts it only if it meets
  // the given row.
  const auto badgeIn = [&](QQuickItem* row) {
    return f.findWhere([row](QQuickItem* i) {
      if (i->objectName() != "ticketBadge") return false;
      for (QQuickItem* p = i; p; p = p->parentItem())
        if (p == row) return true;
      return false;
    });
  };
  ASSERT_NE(badgeIn(open), nullptr);
  EXPECT_TRUE(badgeIn(open)->isVisible());
  // The closed row has the badge item too, just hidden, so the test looks at visibility and not at
  // whether it exists.
  ASSERT_NE(badgeIn(closed), nullptr);
  EXPECT_FALSE(badgeIn(closed)->isVisible());
  // The ticket has no updated_at, so the day is that of its creation.
  EXPECT_EQ(closed->property("subtitle").toString(),
            QString::fromUtf8("Closed · \u20662026-11-20\u2069"));

  f.click(open);
  // Gives the page change time to finish before the thread's items are looked up.
  f.advance(800ms);
  QQuickItem* staff = f.find("bubble_m-2");
  ASSERT_NE(staff, nullptr);
  EXPECT_TRUE(staff->isVisible());
  EXPECT_NE(f.find("supportReplyField"), nullptr);
  EXPECT_FALSE(f.find("supportClosedNote")->isVisible());
}

TEST(SupportViews, ScreenshotsOfTheListTheThreadAndTheNewInquirySheet) {
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.name);
    // The pages take their texts from the loaded locale, so it is set before the QML is built.
    AppLocalizations::load(l10n::Locale{s.rtl ? "ar" : "en", "", ""});
    tw::test::ViewFixture f(overrides(), s.size);
    ASSERT_TRUE(f.load(kHost));
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    f.advance(300ms);
    EXPECT_FALSE(f.screenshot(s.name).isEmpty());
    f.click(f.button(currentAppLocalizations()->supportNew()));
    f.advance(800ms);
    ASSERT_NE(f.find("newInquiryForm"), nullptr);
    // For example "support-compact" becomes "support-new-compact".
    EXPECT_FALSE(f.screenshot(QString(s.name).replace("support", "support-new")).isEmpty());
    // Loading the host again drops the open sheet and returns to the list, so the row can be
    // tapped.
    f.unload();
    ASSERT_TRUE(f.load(kHost));
    f.advance(300ms);
    f.click(f.find("ticket_tk-2"));
    f.advance(800ms);
    EXPECT_FALSE(f.screenshot(QString(s.name).replace("support", "support-thread")).isEmpty());
  }
  // The locale outlives the test, so English is put back for those that follow.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The empty list's text takes the page's width, not its button's, and breaks only between words
// (Korean too), in a narrow and a wide window.
TEST(SupportViews, TheEmptyStateTextTakesThePageWidthAndBreaksBetweenWords) {
  struct Case {
    const char* language;
    QSize size;
  };
  const Case cases[] = {
      {"en", {420, 700}}, {"ko", {420, 700}}, {"ko", {320, 700}}, {"en", {1280, 800}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.size.width()));
    AppLocalizations::load(l10n::Locale{c.language, "", ""});
    // A page with no items, rather than a missing one, is what brings up the empty state.
    tw::test::ViewFixture f(
        {gatewayTicketsProvider.overrideWithValue(gateway::GatewayPage<gateway::GatewayTicket>{})},
        c.size);
    ASSERT_TRUE(f.load(kHost));
    f.advance(300ms);
    QQuickItem* empty = f.find("supportEmpty");
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->isVisible());
    QQuickItem* text = f.find("supportMessageText");
    QQuickItem* button = f.find("supportMessageFilled");
    ASSERT_TRUE(text && button);
    // Fails if the text is laid out in a column as narrow as its button.
    EXPECT_GT(text->width(), button->width() + 1);
    // 48 is the space left beside the text in total: an empty state 420 wide gives a text of 372,
    // within one pixel.
    EXPECT_NEAR(text->width(), empty->width() - 48, 1);
    // contentWidth counts text that runs past the item's edge, so a word too long for the line
    // would show up here even though the item's own width is right.
    EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
    // Lines break between words only: Korean keeps "문의하세요." whole.
    EXPECT_EQ(text->property("wrapMode").toInt(), 1);  // Text.WordWrap
    f.screenshot(QStringLiteral("support-empty-%1-%2").arg(c.language).arg(c.size.width()));
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// At a narrow window, however short, the new-inquiry sheet's last row can be brought fully into
// view: the sheet fits or its list scrolls to it.
TEST(SupportViews, TheNewInquirySheetsLastRowComesFullyIntoView) {
  // The short heights force the form to scroll, while the large window may show it whole; the
  // check below has to hold in both situations.
  const QSize sizes[] = {{420, 700}, {420, 560}, {420, 460}, {1280, 800}};
  for (const QSize size : sizes) {
    for (const char* language : {"en", "ar", "ko"}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
      AppLocalizations::load(l10n::Locale{language, "", ""});
      tw::test::ViewFixture f(overrides(), size);
      f.setRightToLeft(std::string(language) == "ar");
      ASSERT_TRUE(f.load(kHost));
      f.advance(300ms);
      f.click(f.button(currentAppLocalizations()->supportNew()));
      f.advance(800ms);
      QQuickItem* form = f.find("newInquiryForm");
      ASSERT_NE(form, nullptr);
      // Looks for the form's own list by climbing from each item of that name to its parents, so a
      // list on the page beneath is not taken by mistake.
      QQuickItem* flick = f.findWhere([form](QQuickItem* i) {
        if (i->objectName() != "formPageList") return false;
        for (QQuickItem* p = i; p; p = p->parentItem())
          if (p == form) return true;
        return false;
      });
      QQuickItem* row = f.find("supportAttachRow");
      ASSERT_TRUE(flick && row);
      // The furthest scroll position. Content of 600 in a view of 400 gives 200; content of 300 in
      // the same view gives 0, since a list that fits must not be moved.
      const qreal end =
          std::max<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
      flick->setProperty("contentY", end);
      f.advance(100ms);
      // The part of the list that can really be seen: its rectangle in scene coordinates, cut to
      // the window. Without the cut, a sheet reaching below the window would count its hidden part
      // as visible.
      const QRectF shown = flick->mapRectToScene(QRectF(0, 0, flick->width(), flick->height()))
                               .intersected(QRectF(QPointF(0, 0), QSizeF(size)));
      const QRectF last = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
      // The half pixel allows for fractional layout positions.
      EXPECT_GE(last.top(), shown.top() - 0.5);
      EXPECT_LE(last.bottom(), shown.bottom() + 0.5)
          << "row ends at " << last.bottom() << ", view at " << shown.bottom();
      // The row's own texts end inside the row.
      const QRectF texts = row->mapRectToScene(row->childrenRect());
      EXPECT_LE(texts.bottom(), last.bottom() + 0.5);
      f.screenshot(QStringLiteral("support-new-%1-%2x%3")
                       .arg(language)
                       .arg(size.width())
                       .arg(size.height()));
    }
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The "Me" page, signed in, over a session that answers at once.
std::vector<state::Override> mePage(bool answered, bool tv) {
  GatewaySessionState s;
  s.ready = true;
  s.signedIn = true;
  s.account = gateway::GatewayAccount{};
  s.account->id = "acc-1";
  // Every call gets an answer that is ready at once, so the page can load, refresh or sign out
  // without a gateway. The object is filled in first and then handed over as a pointer to const,
  // the type the provider holds.
  auto services = std::make_shared<account::AccountServices>();
  services->fetchAccount = [] {
    return async::makeReadyFuture(
        gateway::AccountOverview::fromJson({{"account", {{"id", "acc-1"}, {"username", "demo"}}}}));
  };
  services->fetchDevices = [] {
    return async::makeReadyFuture(gateway::DeviceList::fromJson({{"devices", Json::array()}}));
  };
  services->unbind = [](std::string) { return async::makeReadyFuture(gateway::UnbindResult{}); };
  services->signOut = [] { return async::makeReadyFuture(); };
  services->refresh = [] { return async::makeReadyFuture(); };
  gateway::GatewayPage<gateway::GatewayTicket> tickets;
  // The one open ticket differs only in its reply_status, which is what should switch the dot on
  // the support entry.
  tickets.items.push_back(gateway::GatewayTicket::fromJson(
      {{"id", "tk-1"}, {"status", "open"}, {"reply_status", answered ? "replied" : "waiting"}}));
  return {gatewaySessionProvider.overrideWithValue(s),
          account::accountServicesProvider.overrideWithValue(
              std::shared_ptr<const account::AccountServices>(services)),
          gatewayTicketsProvider.overrideWithValue(tickets),
          views::gatewayIsTvProvider.overrideWithValue(tv)};
}

TEST(SupportViews, MeOffersSupportWithTheAnswersDotAndInvitationsButNoSupportOnATv) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Case {
    bool answered, tv;
  };
  // On a TV the support entry is hidden, so a single TV case is enough, and it uses an answered
  // ticket to show that even an answer does not bring the entry back.
  for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.answered) + " " + std::to_string(c.tv));
    tw::test::ViewFixture f(mePage(c.answered, c.tv), {900, 1400});
    // The same host with the account page in place of the support list, so the tap below goes
    // through the real navigation.
    ASSERT_TRUE(f.load(QByteArray(kHost).replace("SupportView {}", "GatewayAccountView {}")));
    f.advance(300ms);
    ASSERT_NE(f.find("mineInvite"), nullptr);
    EXPECT_TRUE(f.find("mineInvite")->isVisible());
    // The entry exists on a TV as well and is merely invisible, so find() is expected to return it
    // in every case.
    EXPECT_EQ(f.find("mineSupport")->isVisible(), !c.tv);
    // With the entry hidden there is no dot to compare and nothing to tap.
    if (c.tv) continue;
    EXPECT_EQ(f.find("supportEntryBadge")->isVisible(), c.answered);
    f.click(f.find("mineSupport"));
    f.advance(800ms);
    EXPECT_NE(f.find("ticket_tk-1"), nullptr) << "the row opens the inquiry list";
  }
}

}  // namespace
}  // namespace tw::support::test
