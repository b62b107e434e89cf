// The shop's entry points: the shop (the renewal sheet first when renewing), the traffic packs
// and the renewal web page, as flows the view-request host runs. Each loads the shop data itself
// and falls back to the web page when the gateway can't be asked.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "gateway/gateway_account_records.h"
#include "gateway/web_link_opener.h"
#include "platform/async/future.h"
#include "platform/state/container.h"
#include "views/shared/view_request_host.h"
#include "views/shared/view_requests.h"

namespace tw::shop {

struct ShopServices;

// What the entries reach: the shop's calls, the views they open, the web-link opener and the
// alerts.
struct ShopEntryPorts {
  std::shared_ptr<const ShopServices> services;
  std::function<async::Future<views::ViewResult>(views::PageId, views::ViewArgs)> open;
  std::function<async::Future<gateway::WebLinkOutcome>(std::optional<std::string> fallback)>
      openWebLink;
  std::function<void(std::exception_ptr)> showError;
  std::function<void(const QString&)> alert;
};

// Over the container's shop services, view requests, opener and the user messenger.
ShopEntryPorts shopEntryPorts(state::Container& container);

async::Future<void> openShop(ShopEntryPorts ports, std::optional<gateway::AccountCard> card,
                             bool renew = false);
async::Future<void> openTrafficShop(ShopEntryPorts ports, std::optional<gateway::AccountCard> card);
async::Future<void> openRenewal(ShopEntryPorts ports, gateway::AccountCard card);

// The alert for a renewal page the gateway says is unavailable: the catalog's sentence and the
// store's hint, or in the service's own language the hint, else the gateway's message.
QString renewalUnavailableText(const gateway::AccountCard& card, const std::string& message,
                               bool serviceLanguage);

// The flow of the Shop, TrafficShop and Renewal pages.
class ShopEntry : public views::ViewFlow {
  Q_OBJECT
  QML_ELEMENT

 public:
  using ViewFlow::ViewFlow;
  void start(views::ViewRequest& request, state::Container& container) override;
};

}  // namespace tw::shop
