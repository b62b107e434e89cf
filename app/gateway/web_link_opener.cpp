#include "gateway/web_link_opener.h"

#include "gateway/gateway_client.h"
#include "gateway/gateway_format_exception.h"

#include <QUrl>

namespace tw::gateway {

async::Future<bool> WebLinkOpener::launch(std::string url) {
  bool opened = false;
  try {
    opened = co_await launcher_(url);
  } catch (...) {
    opened = false;  // a launcher that fails opened nothing
  }
  co_return opened;
}

async::Future<WebLinkOutcome> WebLinkOpener::open(std::optional<std::string> fallbackUrl) {
  std::exception_ptr pending;
  std::optional<WebLink> link;
  try {
    link = co_await client_.createWebLink();
  } catch (const GatewayException&) {
    pending = std::current_exception();
  } catch (const FormatException&) {
    pending = std::current_exception();
  }
  if (link) {
    auto answered = launch(link->url);
    if (co_await answered) co_return WebLinkOutcome(WebLinkOpened{});
    pending = std::make_exception_ptr(WebLinkLaunchException());
  } else {
    std::optional<std::string> unavailable;
    try {
      std::rethrow_exception(pending);
    } catch (const GatewayApiException& e) {
      if (e.code() == GatewayErrorCode::panelUnavailable) unavailable = e.message();
    } catch (...) {
    }
    if (unavailable) co_return WebLinkOutcome(WebLinkUnavailable{*unavailable});
  }
  if (fallbackUrl &&
      QUrl(QString::fromStdString(*fallbackUrl)).scheme() == QLatin1String("https")) {
    auto answered = launch(*fallbackUrl);
    if (co_await answered) co_return WebLinkOutcome(WebLinkFellBack{});
  }
  std::rethrow_exception(pending);
}

}  // namespace tw::gateway
