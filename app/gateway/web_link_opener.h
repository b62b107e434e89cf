// WebLinkOpener: opens the account's renewal page through a one-time gateway link, with a fallback
// page.
#pragma once

#include "platform/async/future.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace tw::gateway {

class GatewayClient;

struct WebLinkOpened {};
struct WebLinkFellBack {};
struct WebLinkUnavailable {
  std::string message;
};
using WebLinkOutcome = std::variant<WebLinkOpened, WebLinkFellBack, WebLinkUnavailable>;

class WebLinkLaunchException : public std::runtime_error {
 public:
  WebLinkLaunchException() : std::runtime_error("WebLinkLaunchException(no app opened the link)") {}
};

class WebLinkOpener {
 public:
  // The launcher answers whether some application opened the URL.
  using Launcher = std::function<async::Future<bool>(const std::string& url)>;
  WebLinkOpener(GatewayClient& client, Launcher launcher)
      : client_(client), launcher_(std::move(launcher)) {}

  async::Future<WebLinkOutcome> open(std::optional<std::string> fallbackUrl = std::nullopt);

 private:
  async::Future<bool> launch(std::string url);
  GatewayClient& client_;
  Launcher launcher_;
};

}  // namespace tw::gateway
