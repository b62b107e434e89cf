#include "gateway/gateway_exceptions.h"

namespace tw::gateway {

GatewayApiException::GatewayApiException(int status, GatewayErrorCode code, std::string rawCode,
                                         std::string message, Json body,
                                         std::optional<Seconds> retryAfter)
    : GatewayException("GatewayApiException(" + std::to_string(status) + " " + rawCode + ": " +
                       message + ")"),
      status_(status),
      code_(code),
      rawCode_(std::move(rawCode)),
      message_(std::move(message)),
      body_(std::move(body)),
      retryAfter_(retryAfter) {}

std::optional<std::string> GatewayApiException::reason() const {
  return read::optionalString(body_, "reason");
}

bool GatewayApiException::isClockSkew() const {
  return code_ == GatewayErrorCode::invalidSignature && reason() == "clock_skew";
}

std::optional<UtcTime> GatewayApiException::serverTime() const {
  const Json& v = read::at(body_, "server_time");
  if (!v.is_number_integer() && !v.is_number_unsigned()) return std::nullopt;
  const auto s = read::truncatedInt(v);
  if (!s || *s <= 0) return std::nullopt;
  return fromUnixSeconds(*s);
}

std::optional<Seconds> GatewayApiException::interval() const {
  const Json& v = read::at(body_, "interval");
  if (!v.is_number_integer() && !v.is_number_unsigned()) return std::nullopt;
  const auto s = read::truncatedInt(v);
  if (!s || *s <= 0) return std::nullopt;
  return Seconds(*s);
}

std::vector<GatewayDevice> GatewayApiException::devices() const {
  std::vector<GatewayDevice> out;
  for (const auto& d : read::maps(body_, "devices")) out.push_back(GatewayDevice::fromJson(d));
  return out;
}

std::optional<DeviceCategory> GatewayApiException::category() const {
  return parseDeviceCategory(read::at(body_, "category"));
}

std::optional<UtcTime> GatewayApiException::nextUnbindAt() const {
  return read::time(body_, "next_unbind_at");
}

GatewaySignatureException::GatewaySignatureException(std::string host,
                                                     std::optional<std::string> keyId)
    : GatewayException("GatewaySignatureException(" + host + ", key " + keyId.value_or("missing") +
                       ")"),
      host_(std::move(host)),
      keyId_(std::move(keyId)) {}

GatewayReplayException::GatewayReplayException(std::string host, std::string what)
    : GatewayException("GatewayReplayException(" + host + ", " + what + ")"),
      host_(std::move(host)),
      what_(std::move(what)) {}

std::string attemptText(const GatewayAttempt& attempt) {
  if (const auto* text = std::get_if<std::string>(&attempt)) return *text;
  if (const auto* sig = std::get_if<GatewaySignatureException>(&attempt)) return sig->what();
  return std::get<GatewayReplayException>(attempt).what();
}

namespace {
std::string joinAttempts(const std::vector<GatewayAttempt>& attempts) {
  std::string out;
  for (const auto& a : attempts) {
    if (!out.empty()) out += "; ";
    out += attemptText(a);
  }
  return out;
}
}  // namespace

GatewayUnreachableException::GatewayUnreachableException(std::vector<GatewayAttempt> attempts)
    : GatewayException("GatewayUnreachableException(" + joinAttempts(attempts) + ")"),
      attempts_(std::move(attempts)) {}

std::string signOutReasonName(SignOutReason reason) {
  switch (reason) {
    case SignOutReason::none:
      return "none";
    case SignOutReason::user:
      return "user";
    case SignOutReason::expired:
      return "expired";
    case SignOutReason::revoked:
      return "revoked";
  }
  return "none";
}

GatewaySignedOutException::GatewaySignedOutException(SignOutReason reason)
    : GatewayException("GatewaySignedOutException(" + signOutReasonName(reason) + ")"),
      reason_(reason) {}

std::optional<GatewayErrorCode> apiCodeOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GatewayApiException& e) {
    return e.code();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace tw::gateway
