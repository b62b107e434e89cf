/*
 * Runs the flows that lead into the shop, as coroutines over a set of ports built from the
 * container. ShopEntry::start() picks the flow for the requested page and ends the request when
 * the flow ends. openShop() and openTrafficShop() load the shop data first; the traffic flow hands
 * over to openShop() when it has no packs to show, and openShop() turns to the web page when
 * loading fails.
 */
#include "views/shop/shop_entry.h"

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shop/shop_services.h"
#include "views/shop/shop_snapshot.h"

namespace tw::shop {

using views::PageId;
using views::ViewArgs;

ShopEntryPorts shopEntryPorts(state::Container& c) {
  ShopEntryPorts p;
  p.services = c.read(shopServicesProvider);
  auto requests = c.read(views::viewRequestsProvider);
  p.open = [requests](PageId page, ViewArgs args) { return requests->open(page, args); };
  // The container is held by reference and read at the call, so it must outlive the ports.
  p.openWebLink = [&c](std::optional<std::string> fallback) {
    return c.read(webLinkOpenerProvider)->open(std::move(fallback));
  };
  p.showError = [](std::exception_ptr e) { views::showGatewayError(e); };
  p.alert = [](const QString& text) {
    // Without a messenger the alert is dropped silently.
    if (UserMessenger* m = globalState().messenger)
      m->showAlert(currentAppLocalizations()->tip().toStdString(), text.toStdString());
  };
  return p;
}

namespace {

ViewArgs withShop(const gateway::ShopInfo& shop) {
  ViewArgs args;
  args.subject = new ShopSnapshot(shop);
  return args;
}

// The shop data afresh, not the cached holder's; none after a failure, which `failed` keeps.
async::Future<std::optional<gateway::ShopInfo>> load(const ShopServices& services,
                                                     std::exception_ptr& failed) {
  try {
    co_return co_await services.fetchShop();
  } catch (...) {
    failed = std::current_exception();
  }
  co_return std::nullopt;
}

}  // namespace

QString renewalUnavailableText(const gateway::AccountCard& card, const std::string& message,
                               bool serviceLanguage) {
  const QString hint = QString::fromStdString(card.renewHint);
  // In the service's language one text is enough, the hint before the message. Otherwise the
  // message is left out and the hint follows the catalog's sentence after a blank line.
  if (serviceLanguage) return hint.isEmpty() ? QString::fromStdString(message) : hint;
  QString text = currentAppLocalizations()->gatewayErrorPanelUnavailable();
  if (!hint.isEmpty()) text += QStringLiteral("\n\n") + hint;
  return text;
}

// The ports and the card are taken by value, because the coroutine goes on after the caller's own
// have gone. Failures are shown here, so the flow ends normally and its request finishes rather
// than fails.
async::Future<void> openRenewal(ShopEntryPorts ports, gateway::AccountCard card) {
  std::exception_ptr failure;
  try {
    const gateway::WebLinkOutcome outcome = co_await ports.openWebLink(card.renewUrl);
    if (const auto* unavailable = std::get_if<gateway::WebLinkUnavailable>(&outcome))
      ports.alert(
          renewalUnavailableText(card, unavailable->message, views::gatewaySpeaksUiLanguage()));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) ports.showError(failure);
}

async::Future<void> openShop(ShopEntryPorts ports, std::optional<gateway::AccountCard> card,
                             bool renew) {
  std::exception_ptr failed;
  const std::optional<gateway::ShopInfo> shop = co_await load(*ports.services, failed);
  if (!shop) {
    // The web page instead: the store's renewal page.
    if (card) {
      co_await openRenewal(ports, *card);
      co_return;
    }
    std::exception_ptr failure;
    try {
      co_await ports.openWebLink(std::nullopt);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) ports.showError(failure);
    co_return;
  }
  // The load above went past the cached holder, and the shop page reads its data from the
  // container, not from this result.
  ports.services->invalidateShop();
  if (renew && shop->account.plan) {
    const views::ViewResult next = co_await ports.open(PageId::RenewSheet, withShop(*shop));
    // No result means the sheet was closed without a next step, which ends the flow.
    if (!next) co_return;
    if (next->next == PageId::TrafficSheet) {
      co_await ports.open(PageId::TrafficSheet, withShop(*shop));
      co_return;
    }
    // Only a wish for the shop page goes on to the code below; any other next page ends here.
    if (next->next != PageId::ShopPage) co_return;
  }
  ViewArgs page;
  // Matches ShopMode::buy, as ShopPageModel::setMode() casts the number to the enum.
  page.mode = 0;  // buy
  co_await ports.open(PageId::ShopPage, page);
}

async::Future<void> openTrafficShop(ShopEntryPorts ports,
                                    std::optional<gateway::AccountCard> card) {
  std::exception_ptr failed;
  const std::optional<gateway::ShopInfo> shop = co_await load(*ports.services, failed);
  // openShop() loads the data once more, so a failure here gets a second try before the web page
  // is opened.
  if (!shop || shop->packs.empty()) {
    co_await openShop(ports, card);
    co_return;
  }
  const auto l10n = currentAppLocalizations();
  // Checked before the plan: an account that is neither running nor has a plan is told it is not
  // running.
  if (!shop->account.running) {
    ports.alert(l10n->shopRefusedNotRunning());
    co_return;
  }
  if (!shop->account.plan) {
    ports.alert(l10n->shopTrafficStoreOnly());
    co_return;
  }
  co_await ports.open(PageId::TrafficSheet, withShop(*shop));
}

void ShopEntry::start(views::ViewRequest& request, state::Container& container) {
  ShopEntryPorts ports = shopEntryPorts(container);
  const ViewArgs& args = request.args();
  async::Future<void> done;
  switch (request.page()) {
    case PageId::Shop:
      done = openShop(ports, args.card, args.renew);
      break;
    case PageId::TrafficShop:
      done = openTrafficShop(ports, args.card);
      break;
    case PageId::Renewal:
      if (args.card) {
        done = openRenewal(ports, *args.card);
        break;
      }
      // Without a card there is no renewal to open, so the page is refused like an unknown one.
      [[fallthrough]];
    default:
      request.fail(views::notAvailable(request.page()));
      return;
  }
  // The request may be destroyed while the flow still runs; the pointer then turns null and the
  // outcome is dropped.
  QPointer<views::ViewRequest> alive(&request);
  done.onDone([alive](const async::Future<void>& f) {
    if (!alive) return;
    if (f.hasError())
      alive->fail(f.error());
    else
      alive->finish();
  });
}

}  // namespace tw::shop

#include "moc_shop_entry.cpp"
