// ShopServices: the gateway calls the shop screens make, so they can be tried against a scripted
// shop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gateway/shop_records.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::shop {

struct ShopServices {
  std::function<async::Future<gateway::ShopInfo>()> fetchShop;
  std::function<async::Future<gateway::ShopQuote>(gateway::ShopRequest)> quote;
  std::function<async::Future<gateway::ShopOrder>(gateway::ShopRequest)> createOrder;
  std::function<async::Future<gateway::ShopOrder>(std::string tradeNo)> fetchOrder;
  std::function<async::Future<gateway::ShopPayment>(std::string tradeNo, std::string method)>
      checkout;
  std::function<async::Future<gateway::ShopOrder>(std::string tradeNo)> cancel;
  // Opens a payment link outside the client; whether something took it.
  std::function<async::Future<bool>(std::string url)> openLink;
  // The shop, plan and order holders load again.
  std::function<void()> invalidateShop;
  std::function<void()> invalidateAfterPayment;
};

// Over the container's gateway client and external launcher.
extern const state::Provider<std::shared_ptr<const ShopServices>> shopServicesProvider;

}  // namespace tw::shop
