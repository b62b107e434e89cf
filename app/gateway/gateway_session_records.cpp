#include "gateway/gateway_session_records.h"

#include "gateway/gateway_crypto.h"

#include <QList>
#include <QString>

namespace tw::gateway {

GatewayTokens GatewayTokens::fromJson(const Json& o, UtcTime now) {
  GatewayTokens t;
  t.deviceId = read::string(o, "device_id");
  t.accessToken = read::string(o, "access_token");
  t.refreshToken = read::string(o, "refresh_token");
  const auto expiresIn = read::optionalInt(o, "expires_in");
  t.accessExpiresAt =
      read::time(o, "access_expires_at")
          .value_or(now + Seconds(expiresIn && *expiresIn >= 1 ? *expiresIn : 3600));
  t.refreshExpiresAt = read::time(o, "refresh_expires_at").value_or(now + Seconds(2592000));
  return t;
}

Json GatewayTokens::toJson() const {
  Json j = Json::object();
  j["device_id"] = deviceId;
  j["access_token"] = accessToken;
  j["access_expires_at"] = formatIsoUtc(accessExpiresAt);
  j["refresh_token"] = refreshToken;
  j["refresh_expires_at"] = formatIsoUtc(refreshExpiresAt);
  return j;
}

GatewayAccount GatewayAccount::fromJson(const Json& o) {
  GatewayAccount a;
  a.id = read::string(o, "id");
  a.brand = read::string(o, "brand");
  a.username = read::optionalString(o, "username");
  a.email = read::optionalString(o, "email");
  a.phone = read::optionalString(o, "phone");
  a.planName = read::string(read::map(o, "plan"), "name");
  a.expiresAt = read::time(o, "expires_at");
  a.expired = read::boolean(o, "expired");
  return a;
}

Json GatewayAccount::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["brand"] = brand;
  if (username) j["username"] = *username;
  if (email) j["email"] = *email;
  if (phone) j["phone"] = *phone;
  j["plan"] = Json{{"name", planName}};
  if (expiresAt) j["expires_at"] = formatIsoUtc(*expiresAt);
  j["expired"] = expired;
  return j;
}

std::string GatewayAccount::displayName() const {
  if (username) return *username;
  if (email) return *email;
  if (phone) return *phone;
  return id;
}

LoginResult LoginResult::fromJson(const Json& o, UtcTime now) {
  return LoginResult{GatewayTokens::fromJson(o, now),
                     GatewayAccount::fromJson(read::map(o, "account"))};
}

DeviceCodeGrant DeviceCodeGrant::fromJson(const Json& o) {
  DeviceCodeGrant g;
  g.deviceCode = read::string(o, "device_code");
  g.userCode = read::string(o, "user_code");
  g.verificationUri = read::optionalString(o, "verification_uri_complete")
                          .value_or("tarnwick://device-login?code=" + g.userCode);
  g.expiresIn = Seconds(read::integer(o, "expires_in"));
  g.interval = Seconds(read::integer(o, "interval"));
  return g;
}

std::string clipDeviceText(const std::string& text) {
  QString s = QString::fromUtf8(text);
  QString cleaned;
  cleaned.reserve(s.size());
  for (const QChar c : s)
    if (c.unicode() > 31 && c.unicode() != 127) cleaned += c;
  cleaned = cleaned.trimmed();
  // Count characters (code points), not UTF-16 units.
  const auto ucs4 = cleaned.toUcs4();
  if (ucs4.size() > 64)
    cleaned = QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), 64);
  return cleaned.toStdString();
}

Json DeviceRegistration::toJson(const std::string& publicKey) const {
  Json j = Json::object();
  j["public_key"] = publicKey;
  j["category"] = deviceCategoryName(category);
  j["platform"] = platform;
  j["os_version"] = clipDeviceText(osVersion);
  j["model"] = clipDeviceText(model);
  j["app_version"] = appVersion;
  if (!hardware.empty()) j["hardware"] = hardware;
  return j;
}

std::string DeviceRegistration::hashHardware(const std::string& platform,
                                             const std::optional<std::string>& raw) {
  const std::string trimmed =
      QString::fromStdString(raw.value_or(std::string())).trimmed().toStdString();
  if (trimmed.empty() || trimmed == "9774d56d682e549c") return {};
  // The label never changes once devices have registered with it.
  return sha256Hex("tarnwick-hw-v1:" + platform + ":" + trimmed);
}

}  // namespace tw::gateway
