// The gateway's error codes: the enumeration, its wire codes and their parsing.
#pragma once

#include <string>
#include <string_view>

namespace tw::gateway {

enum class GatewayErrorCode {
  slotFull,
  unbindCooldown,
  deviceRevoked,
  planExpired,
  quotaExhausted,
  clientTooOld,
  authFailed,
  rateLimited,
  brandMismatch,
  maintenance,
  invalidRequest,
  invalidSignature,
  codeExpired,
  codeUsed,
  tokenExpired,
  notFound,
  internal,
  deviceKeyInUse,
  ticketAlreadyOpen,
  ticketClosed,
  panelUnavailable,
  attachmentUnavailable,
  orderRefused,
  signupRefused,
  notSupported,
  unknown,
};

// Exact match of the wire code; any other text gives `unknown`.
GatewayErrorCode parseGatewayErrorCode(std::string_view wire);
// The wire code ("SLOT_FULL"); empty for `unknown`.
std::string_view gatewayErrorWireCode(GatewayErrorCode code);

}  // namespace tw::gateway
