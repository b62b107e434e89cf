/*
 * Translates the gateway's error strings to enum values and back. Both directions scan the same
 * table from the top, so one row is all a code needs to work both ways.
 */
#include "gateway/gateway_error_code.h"

#include <array>
#include <utility>

namespace tw::gateway {
namespace {

// The size is written out and must change with the rows. Too many rows fail to compile; too few
// leave trailing pairs with empty text, which an empty wire string would match.
constexpr std::array<std::pair<GatewayErrorCode, std::string_view>, 25> kCodes{{
    {GatewayErrorCode::slotFull, "SLOT_FULL"},
    {GatewayErrorCode::unbindCooldown, "UNBIND_COOLDOWN"},
    {GatewayErrorCode::deviceRevoked, "DEVICE_REVOKED"},
    {GatewayErrorCode::planExpired, "PLAN_EXPIRED"},
    {GatewayErrorCode::quotaExhausted, "QUOTA_EXHAUSTED"},
    {GatewayErrorCode::clientTooOld, "CLIENT_TOO_OLD"},
    {GatewayErrorCode::authFailed, "AUTH_FAILED"},
    {GatewayErrorCode::rateLimited, "RATE_LIMITED"},
    {GatewayErrorCode::brandMismatch, "BRAND_MISMATCH"},
    {GatewayErrorCode::maintenance, "MAINTENANCE"},
    {GatewayErrorCode::invalidRequest, "INVALID_REQUEST"},
    {GatewayErrorCode::invalidSignature, "INVALID_SIGNATURE"},
    {GatewayErrorCode::codeExpired, "CODE_EXPIRED"},
    {GatewayErrorCode::codeUsed, "CODE_USED"},
    {GatewayErrorCode::tokenExpired, "TOKEN_EXPIRED"},
    {GatewayErrorCode::notFound, "NOT_FOUND"},
    {GatewayErrorCode::internal, "INTERNAL"},
    {GatewayErrorCode::deviceKeyInUse, "DEVICE_KEY_IN_USE"},
    {GatewayErrorCode::ticketAlreadyOpen, "TICKET_ALREADY_OPEN"},
    {GatewayErrorCode::ticketClosed, "TICKET_CLOSED"},
    {GatewayErrorCode::panelUnavailable, "PANEL_UNAVAILABLE"},
    {GatewayErrorCode::attachmentUnavailable, "ATTACHMENT_UNAVAILABLE"},
    {GatewayErrorCode::orderRefused, "ORDER_REFUSED"},
    {GatewayErrorCode::signupRefused, "SIGNUP_REFUSED"},
    {GatewayErrorCode::notSupported, "NOT_SUPPORTED"},
}};

}  // namespace

// The match is exact, so "slot_full" gives unknown, as does a code this table lacks.
GatewayErrorCode parseGatewayErrorCode(std::string_view wire) {
  for (const auto& [code, text] : kCodes)
    if (text == wire) return code;
  return GatewayErrorCode::unknown;
}

// The view refers to a string literal and stays valid. A code without a row, such as unknown,
// gives an empty view, so the original text cannot be recovered from it.
std::string_view gatewayErrorWireCode(GatewayErrorCode code) {
  for (const auto& [c, text] : kCodes)
    if (c == code) return text;
  return {};
}

}  // namespace tw::gateway
