// gatewayErrorText: the one mapping from a gateway failure to the sentence the user reads.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tw::gateway {

// The narrow view of the message catalog these texts need; the App adapts its AppLocalizations.
class GatewayMessages {
 public:
  virtual ~GatewayMessages() = default;
  // The catalog's text of a message key ("gatewayErrorClock").
  virtual std::string text(std::string_view key) const = 0;
  // The message lookup's current locale name ("zh_CN", "en").
  virtual std::string localeName() const = 0;
  // The general user-facing text of any other failure.
  virtual std::string userFacingErrorMessage(const std::exception_ptr& error) const = 0;
};

// True when the interface language is Chinese: only then is the server's own message shown.
bool gatewaySpeaksUiLanguage(const GatewayMessages& messages);

// The sentence for any failure; first match wins (clock skew, signed out, unreachable, by code,
// then the general text of any other failure).
std::string gatewayErrorText(const GatewayMessages& messages, const std::exception_ptr& error);

}  // namespace tw::gateway
