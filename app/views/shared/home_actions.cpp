/*
 * Fills the home page's actions and supplies the support-reply flag and the clock used beside
 * them. Most actions pack their arguments into ViewArgs, open a page through the view requests and
 * drop its result; refreshing goes to the gateway session and the update check to the desktop
 * ports. The container comes in with each call, so no action stores one.
 */
#include "views/shared/home_actions.h"

#include "actions/action_ports.h"
#include "gateway/gateway_time.h"
#include "providers/gateway/gateway_session.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/shared/view_requests.h"

namespace tw::home {

const state::Provider<HomeActions> homeActionsProvider(
    "homeActionsProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      HomeActions a;
      // Goes straight to the session and opens no page.
      a.refreshSession = [](state::Container& c) {
        return c.notifier(gatewaySessionProvider).refresh();
      };
      // The shop's flows run in the shell's view-request host; they end when what they opened
      // has closed.
      a.openShop = [](state::Container& c, const gateway::AccountCard& card, bool renew) {
        // The card is copied into the arguments, so the page does not depend on the caller's
        // reference.
        views::ViewArgs args;
        args.card = card;
        args.renew = renew;
        return c.read(views::viewRequestsProvider)
            ->open(views::PageId::Shop, args)
            .then([](const views::ViewResult&) {});
      };
      // Leaves renew at its default, as only the general shop is told about renewing.
      a.openTrafficShop = [](state::Container& c, const gateway::AccountCard& card) {
        views::ViewArgs args;
        args.card = card;
        return c.read(views::viewRequestsProvider)
            ->open(views::PageId::TrafficShop, args)
            .then([](const views::ViewResult&) {});
      };
      // "Update now" is the user's own check, where the shell has an updater.
      auto ports = ref.watch(actionPortsProvider);
      // An unbound port still gets a callable action, but one whose built() is false: views can
      // leave it out, and a call made anyway yields a failed future naming the update check.
      if (!unboundName(ports->desktop.checkUpdateByUser))
        a.checkUpdate = [check = ports->desktop.checkUpdateByUser](state::Container&) {
          return check();
        };
      else
        a.checkUpdate = decltype(a.checkUpdate)::missing("The update check");
      // The notice's own page, over the notice list it belongs to.
      a.openNotice = [](state::Container& c, const gateway::GatewayNotice& notice) {
        // Only the notice's id travels, as the key; the page gets no copy of the notice.
        views::ViewArgs args;
        args.key = QString::fromStdString(notice.id);
        return c.read(views::viewRequestsProvider)
            ->open(views::PageId::Notices, args)
            .then([](const views::ViewResult&) {});
      };
      // Whatever is not invite opens Support, so a new AccountPage value would land there unless
      // it gets a case of its own.
      a.openAccountPage = [](state::Container& c, AccountPage page) {
        return c.read(views::viewRequestsProvider)
            ->open(page == AccountPage::invite ? views::PageId::Invite : views::PageId::Support)
            .then([](const views::ViewResult&) {});
      };
      // An empty key is passed on as it is, since it stands for the current route.
      a.openExitIpSheet = [](state::Container& c, const std::string& key) {
        views::ViewArgs args;
        args.key = QString::fromStdString(key);
        return c.read(views::viewRequestsProvider)
            ->open(views::PageId::ExitIp, args)
            .then([](const views::ViewResult&) {});
      };
      return a;
    });

const state::Provider<bool> hasSupportReplyProvider(
    "hasSupportReplyProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      // Only a loaded list counts: not while it loads again, nor after a failure.
      const auto& tickets = ref.watch(gatewayTicketsProvider);
      // Must come before the loop, which dereferences valueOrNull() without a check of its own.
      if (tickets.kind() != std::decay_t<decltype(tickets)>::Kind::data) return false;
      // One ticket with both flags is enough; a closed ticket with a reply does not count, nor
      // does an open one without.
      for (const gateway::GatewayTicket& t : tickets.valueOrNull()->items)
        if (t.open && t.replied) return true;
      return false;
    });

// Holds a function rather than a time: the provider is kept alive, so a stored time would go
// stale, while each call of the clock reads the present.
const state::Provider<HomeClock> homeClockProvider("homeClockProvider", state::Lifetime::keepAlive,
                                                   [](state::Ref&) -> HomeClock {
                                                     return [] { return gateway::systemUtcNow(); };
                                                   });

std::string commonAppsUrl() { return "https://tarnwick.com/#apps"; }

}  // namespace tw::home
