#include "gateway/gateway_error_text.h"

#include "gateway/gateway_exceptions.h"

#include <utility>

namespace tw::gateway {
namespace {

std::string_view orderRefusedKey(const std::optional<std::string>& reason) {
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"use_upgrade", "shopRefusedUseUpgrade"},       {"plan_running", "shopRefusedPlanRunning"},
      {"not_running", "shopRefusedNotRunning"},       {"no_period", "shopRefusedNoPeriod"},
      {"pending_order", "shopRefusedPendingOrder"},   {"not_pending", "shopRefusedNotPending"},
      {"payment_method", "shopRefusedPaymentMethod"},
  };
  for (const auto& [r, key] : kTable)
    if (reason == r) return key;
  return "shopRefusedOther";
}

std::string_view signupRefusedKey(const std::optional<std::string>& reason) {
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"bad_email", "signupBadEmail"},
      {"bad_phone", "signupBadPhone"},
      {"weak_password", "signupWeakPassword"},
      {"exists", "signupExists"},
      {"code_needed", "signupCodeNeeded"},
      {"code_wrong", "signupCodeWrong"},
      {"too_soon", "signupTooSoon"},
      {"rate_limited", "gatewayErrorRateLimited"},
      {"closed", "signupClosed"},
  };
  for (const auto& [r, key] : kTable)
    if (reason == r) return key;
  return "gatewayErrorGeneric";
}

std::string_view fixedKey(GatewayErrorCode code) {
  switch (code) {
    case GatewayErrorCode::authFailed:
      return "gatewayErrorAuthFailed";
    case GatewayErrorCode::unbindCooldown:
      return "gatewayErrorUnbindCooldown";
    case GatewayErrorCode::deviceRevoked:
      return "gatewayDeviceRevoked";
    case GatewayErrorCode::planExpired:
      return "gatewayErrorPlanExpired";
    case GatewayErrorCode::quotaExhausted:
      return "gatewayErrorQuotaExhausted";
    case GatewayErrorCode::clientTooOld:
      return "gatewayErrorClientTooOld";
    case GatewayErrorCode::rateLimited:
      return "gatewayErrorRateLimited";
    case GatewayErrorCode::brandMismatch:
      return "gatewayErrorBrandMismatch";
    case GatewayErrorCode::maintenance:
      return "gatewayErrorMaintenance";
    case GatewayErrorCode::codeExpired:
      return "gatewayErrorCodeExpired";
    case GatewayErrorCode::codeUsed:
      return "gatewayErrorCodeUsed";
    case GatewayErrorCode::invalidRequest:
      return "gatewayErrorInvalidRequest";
    case GatewayErrorCode::invalidSignature:
      return "gatewayErrorSignature";
    case GatewayErrorCode::tokenExpired:
      return "gatewayErrorTokenExpired";
    case GatewayErrorCode::notFound:
      return "gatewayErrorNotFound";
    case GatewayErrorCode::deviceKeyInUse:
      return "gatewayErrorDeviceKeyInUse";
    case GatewayErrorCode::ticketAlreadyOpen:
      return "gatewayErrorTicketOpen";
    case GatewayErrorCode::ticketClosed:
      return "gatewayErrorTicketClosed";
    case GatewayErrorCode::panelUnavailable:
      return "gatewayErrorPanelUnavailable";
    case GatewayErrorCode::attachmentUnavailable:
      return "gatewayErrorAttachmentUnavailable";
    case GatewayErrorCode::notSupported:
      return "shopNoPaymentMethods";
    default:
      return {};
  }
}

std::string apiText(const GatewayMessages& m, const GatewayApiException& e) {
  const bool chinese = gatewaySpeaksUiLanguage(m);
  switch (e.code()) {
    case GatewayErrorCode::slotFull:
      if (chinese && !e.message().empty()) return e.message();
      return m.text("gatewayErrorSlotFull");
    case GatewayErrorCode::orderRefused:
      return m.text(orderRefusedKey(e.reason()));
    case GatewayErrorCode::signupRefused:
      return m.text(signupRefusedKey(e.reason()));
    default:
      break;
  }
  if (const auto key = fixedKey(e.code()); !key.empty()) return m.text(key);
  // INTERNAL and any code the client does not know.
  if (chinese && !e.message().empty()) return e.message();
  return m.text("gatewayErrorGeneric");
}

}  // namespace

bool gatewaySpeaksUiLanguage(const GatewayMessages& messages) {
  return messages.localeName().rfind("zh", 0) == 0;
}

std::string gatewayErrorText(const GatewayMessages& m, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GatewayApiException& e) {
    if (e.isClockSkew()) return m.text("gatewayErrorClock");
    return apiText(m, e);
  } catch (const GatewaySignedOutException&) {
    return m.text("gatewaySignedOut");
  } catch (const GatewaySignatureException&) {
    return m.text("gatewayErrorUnreachable");
  } catch (const GatewayUnreachableException&) {
    return m.text("gatewayErrorUnreachable");
  } catch (...) {
    return m.userFacingErrorMessage(error);
  }
}

}  // namespace tw::gateway
