/*
 * Builds the set of functions through which the shop screens reach the gateway, the link launcher
 * and the cached shop data. Each function goes back to the container when it is called, so none of
 * them holds on to a client or launcher. The gateway functions hand the client's future straight
 * to the caller, and the invalidating ones mark holders to load again.
 */
#include "views/shop/shop_services.h"

#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_providers.h"

namespace tw::shop {

const state::Provider<std::shared_ptr<const ShopServices>> shopServicesProvider(
    "shopServicesProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      // The functions below outlive this builder call, so they capture the container's address and
      // not ref; the container has to outlive them.
      state::Container* c = &ref.container();
      // The client is read at each call, so a new session's client is the one asked.
      auto client = [c] { return c->read(gatewayClientProvider); };
      auto s = std::make_shared<ShopServices>();
      s->fetchShop = [client] { return client()->fetchShop(); };
      s->quote = [client](gateway::ShopRequest r) { return client()->quoteShop(std::move(r)); };
      s->createOrder = [client](gateway::ShopRequest r) {
        return client()->createShopOrder(std::move(r));
      };
      s->fetchOrder = [client](std::string no) { return client()->fetchShopOrder(std::move(no)); };
      s->checkout = [client](std::string no, std::string method) {
        return client()->checkoutShopOrder(std::move(no), std::move(method));
      };
      s->cancel = [client](std::string no) { return client()->cancelShopOrder(std::move(no)); };
      s->openLink = [c](std::string url) { return c->read(externalLauncherProvider)(url); };
      s->invalidateShop = [c] { c->invalidate(gatewayShopProvider); };
      // A payment can change the plans and orders as well as the shop, so this reaches further
      // than invalidateShop.
      s->invalidateAfterPayment = [c] {
        c->invalidate(gatewayShopProvider);
        c->invalidate(gatewayPlansProvider);
        c->invalidate(gatewayOrdersProvider);
      };
      // Filled in as a mutable object, then shared as const so that its users cannot replace a
      // function.
      return std::shared_ptr<const ShopServices>(std::move(s));
    });

}  // namespace tw::shop
