// The gateway failures: error answers, unreachable hosts, bad signatures, replays, no session.
#pragma once

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_error_code.h"
#include "gateway/json_read.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tw::gateway {

// An ordinary, expected failure of a gateway call (not a programming error).
class GatewayException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GatewayApiException : public GatewayException {
 public:
  GatewayApiException(int status, GatewayErrorCode code, std::string rawCode, std::string message,
                      Json body, std::optional<Seconds> retryAfter);

  int status() const { return status_; }
  GatewayErrorCode code() const { return code_; }
  const std::string& rawCode() const { return rawCode_; }
  const std::string& message() const { return message_; }
  const Json& body() const { return body_; }
  std::optional<Seconds> retryAfter() const { return retryAfter_; }

  std::optional<std::string> reason() const;
  bool isClockSkew() const;
  std::optional<UtcTime> serverTime() const;
  std::optional<Seconds> interval() const;
  std::vector<GatewayDevice> devices() const;
  std::optional<DeviceCategory> category() const;
  std::optional<UtcTime> nextUnbindAt() const;

 private:
  int status_;
  GatewayErrorCode code_;
  std::string rawCode_;
  std::string message_;
  Json body_;
  std::optional<Seconds> retryAfter_;
};

class GatewaySignatureException : public GatewayException {
 public:
  GatewaySignatureException(std::string host, std::optional<std::string> keyId);
  const std::string& host() const { return host_; }
  const std::optional<std::string>& keyId() const { return keyId_; }

 private:
  std::string host_;
  std::optional<std::string> keyId_;
};

class GatewayReplayException : public GatewayException {
 public:
  GatewayReplayException(std::string host, std::string what);
  const std::string& host() const { return host_; }
  // "success", or the raw code of the refused error answer.
  const std::string& refused() const { return what_; }

 private:
  std::string host_;
  std::string what_;
};

// One failed host of an exchange.
using GatewayAttempt = std::variant<std::string, GatewaySignatureException, GatewayReplayException>;
std::string attemptText(const GatewayAttempt& attempt);

class GatewayUnreachableException : public GatewayException {
 public:
  explicit GatewayUnreachableException(std::vector<GatewayAttempt> attempts);
  const std::vector<GatewayAttempt>& attempts() const { return attempts_; }

 private:
  std::vector<GatewayAttempt> attempts_;
};

enum class SignOutReason { none, user, expired, revoked };
std::string signOutReasonName(SignOutReason reason);

class GatewaySignedOutException : public GatewayException {
 public:
  explicit GatewaySignedOutException(SignOutReason reason = SignOutReason::none);
  SignOutReason reason() const { return reason_; }

 private:
  SignOutReason reason_;
};

// The code of a gateway error answer, or none for any other failure.
std::optional<GatewayErrorCode> apiCodeOf(const std::exception_ptr& error);

}  // namespace tw::gateway
