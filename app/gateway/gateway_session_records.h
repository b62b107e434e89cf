// Records of sign-in: tokens, the account, the login answer, device-code grants and the device
// description.
#pragma once

#include "gateway/gateway_bootstrap.h"

#include <optional>
#include <string>
#include <variant>

namespace tw::gateway {

struct GatewayTokens {
  std::string deviceId;
  std::string accessToken;
  UtcTime accessExpiresAt;
  std::string refreshToken;
  UtcTime refreshExpiresAt;

  // Relative expiries ("expires_in") and the defaults count from `now`.
  static GatewayTokens fromJson(const Json& object, UtcTime now);
  Json toJson() const;
  bool isComplete() const {
    return !deviceId.empty() && !accessToken.empty() && !refreshToken.empty();
  }
  bool operator==(const GatewayTokens&) const = default;
};

struct GatewayAccount {
  std::string id;
  std::string brand;
  std::optional<std::string> username;
  std::optional<std::string> email;
  std::optional<std::string> phone;
  std::string planName;
  std::optional<UtcTime> expiresAt;
  bool expired = false;

  static GatewayAccount fromJson(const Json& object);
  Json toJson() const;
  // User name, else e-mail, else phone, else id.
  std::string displayName() const;
  bool operator==(const GatewayAccount&) const = default;
};

struct LoginResult {
  GatewayTokens tokens;
  GatewayAccount account;
  static LoginResult fromJson(const Json& object, UtcTime now);
  bool operator==(const LoginResult&) const = default;
};

struct DeviceCodeGrant {
  std::string deviceCode;
  std::string userCode;
  std::string verificationUri;
  Seconds expiresIn{0};
  Seconds interval{0};
  static DeviceCodeGrant fromJson(const Json& object);
  bool operator==(const DeviceCodeGrant&) const = default;
};

struct DeviceCodeApproved {
  LoginResult result;
  bool operator==(const DeviceCodeApproved&) const = default;
};
struct DeviceCodePending {
  Seconds interval{5};
  bool operator==(const DeviceCodePending&) const = default;
};
using DeviceCodePoll = std::variant<DeviceCodeApproved, DeviceCodePending>;

struct DeviceRegistration {
  DeviceCategory category = DeviceCategory::pc;
  std::string platform = "macos";
  std::string appVersion;
  std::string osVersion;
  std::string model;
  std::string hardware;

  // "public_key", "category", "platform", "os_version", "model", "app_version", then "hardware"
  // when set.
  Json toJson(const std::string& publicKey) const;
  // Lower-case hex SHA-256 of label + platform + ":" + trimmed id; empty for no id or the bogus
  // Android one.
  static std::string hashHardware(const std::string& platform,
                                  const std::optional<std::string>& raw);
  bool operator==(const DeviceRegistration&) const = default;
};

// Control characters removed, trimmed, at most 64 characters.
std::string clipDeviceText(const std::string& text);

}  // namespace tw::gateway
