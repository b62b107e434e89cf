// The invitation page as QML: the code panel with its QR code and copy buttons, the commission
// rows, copying the code, and review screenshots (light, dark, compact, Arabic mirrored).
#include <gtest/gtest.h>

#include <QQuickItem>

#include "actions/action_ports.h"
#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_data_holders.h"
#include "support/view_fixture.h"

namespace tw::invite::test {
namespace {

using namespace std::chrono_literals;
using gateway::Json;

// The page runs as the first page of a Navigator. The rectangle paints the theme's page colour
// behind it, and the popup layer comes last so that it is stacked above the page.
constexpr char kHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Invite
Item {
    Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }
    Navigator {
        anchors.fill: parent
        initialPage: Component { InviteView {} }
    }
    PopupLayer { anchors.fill: parent }
}
)";

// With link set to false the invite_url field is absent, and the code carries no url of its own,
// so the page has no link to fall back on.
gateway::InviteSummary summary(bool link) {
  Json j = {{"codes", {{{"code", "K7Q2M9XA"}}}},
            {"invited_count", 4},
            {"commission",
             {{"rate_percent", 20},
              {"pending_cents", 1800},
              {"total_earned_cents", 5400},
              {"balance_cents", 3600},
              {"currency", "CNY"},
              {"hold_days", 7}}}};
  if (link) j["invite_url"] = "https://tarnwick.test/i/K7Q2M9XA";
  return gateway::InviteSummary::fromJson(j);
}

// The port writes into this object through a captured pointer, so it must outlive the view
// fixture. Declare it before the fixture, as both tests do.
struct Clipboard {
  std::string text;
  std::vector<state::Override> overrides(bool link) {
    auto ports = std::make_shared<ActionPorts>();
    ports->desktop.setClipboard = [this](const std::string& t) { text = t; };
    // The summary is already complete when the page asks for it, so no answer has to be supplied
    // later.
    return {gatewayInviteProvider.overrideWith(
                [link](state::Ref&) { return async::makeReadyFuture(summary(link)); }),
            actionPortsProvider.overrideWithValue(std::shared_ptr<const ActionPorts>(ports))};
  }
};

TEST(InviteViews, WithoutALinkOnlyTheCodeAndItsCopyButtonShow) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  for (bool link : {true, false}) {
    SCOPED_TRACE(link);
    Clipboard clipboard;
    tw::test::ViewFixture f(clipboard.overrides(link), {900, 900});
    ASSERT_TRUE(f.load(kHost));
    f.advance(300ms);
    // Without a link the QR code and the link button are still found in the page but hidden, so
    // visibility is checked rather than absence.
    EXPECT_EQ(f.find("inviteQr")->isVisible(), link);
    EXPECT_EQ(f.find("inviteCopyLink")->isVisible(), link);
    EXPECT_EQ(f.find("inviteCodeText")->property("text").toString(), "K7Q2M9XA");
    EXPECT_EQ(f.find("commission_invited")->property("title").toString(), "Friends invited");
    f.click(f.find("inviteCopyCode"));
    EXPECT_EQ(clipboard.text, "K7Q2M9XA");
  }
}

TEST(InviteViews, ScreenshotsOfTheInvitationPage) {
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  const std::vector<Shot> shots = {{"invite", {900, 1000}, false, false},
                                   {"invite", {900, 1000}, true, false},
                                   {"invite-compact", {390, 1000}, false, false},
                                   {"invite", {900, 1000}, false, true}};
  for (const Shot& s : shots) {
    AppLocalizations::load(l10n::Locale{s.rtl ? "ar" : "en", "", ""});
    Clipboard clipboard;
    tw::test::ViewFixture f(clipboard.overrides(true), s.size);
    ASSERT_TRUE(f.load(kHost));
    // Theme and direction are set on the loaded page, and time is then advanced so that the
    // picture is taken after the change.
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    f.advance(300ms);
    // Only checks that a picture was produced; how it looks is left to whoever views it.
    EXPECT_FALSE(f.screenshot(s.name).isEmpty());
  }
  // The last shot leaves Arabic loaded, and the current catalog is shared by the whole program, so
  // English is put back for the tests that follow.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw::invite::test
