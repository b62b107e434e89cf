// The service's whole state: accounts, bound devices, tokens, codes, orders and tickets.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tw::gateway_standin {

struct Account {
  std::string id;
  std::string username, email, phone;  // empty when unset
  // Never the password itself: a salted SHA-256, so the state folder holds no password.
  std::string passwordSalt, passwordHash;
  std::string plan = "normal";  // shop plan: normal or premium
  std::string planName = "Standard";
  int64_t expiresAt = 0;
  bool quotaExhausted = false;
  int64_t usedBytes = 0;
  int64_t totalBytes = 0;
  std::map<std::string, int> slots = {{"phone", 2}, {"tv", 1}, {"pc", 2}};
  std::map<std::string, int> seats = {{"any", 2}, {"phone", 1}};  // shop seats by kind
  std::string period = "monthly";
  int64_t balanceCents = 0;
  bool invitedFirst = false;
  int64_t lastUnbindAt = 0;
  std::string inviteCode;
  int invitedCount = 0;

  void setPassword(const std::string& password);
  bool passwordIs(const std::string& password) const;
};

struct Device {
  std::string id;
  std::string accountId;
  std::string publicKey;  // base64url, as registered
  std::string category = "pc";
  std::string platform, osVersion, model, appVersion, hardware;
  int64_t boundAt = 0, lastSeenAt = 0;
  bool revoked = false;
  int slotIndex = 0;
  std::string accessToken, refreshToken;
  int64_t accessExpiresAt = 0, refreshExpiresAt = 0;
};

struct ActivationCode {
  std::string accountId;  // empty: the code opens a new account
  bool used = false;
  int64_t expiresAt = 0;
  std::string planName = "Standard";
  int days = 30;
};

struct DeviceGrant {
  std::string deviceCode, userCode;
  nlohmann::json registration;
  int64_t expiresAt = 0;
  int interval = 5;
  std::string status = "pending";  // pending, approved, key_in_use, consumed
  std::string deviceId;            // the device the approval bound
};

struct SignupCode {
  std::string code;
  int64_t expiresAt = 0;
};

struct GatewayState {
  std::mutex mutex;  // every handler holds it while it reads or changes the state

  int64_t clockOffset = 0;
  int64_t skewWindow = 300;
  int64_t accessTtl = 3600;
  int64_t refreshTtl = 30 * 86400;
  int64_t unbindCooldown = 0;  // seconds between self-service unbinds
  std::string minClientVersion = "0.0.0";
  nlohmann::json release;  // null: no release announced
  std::vector<std::string> apiDomains;
  std::string baseUrl;

  std::map<std::string, Account> accounts;
  std::map<std::string, Device> devices;
  std::map<std::string, ActivationCode> activationCodes;
  std::map<std::string, DeviceGrant> grants;      // by device code
  std::map<std::string, SignupCode> signupCodes;  // by e-mail
  std::map<std::string, nlohmann::json> orders;   // by trade number
  std::map<std::string, std::string> orderAccount;
  std::vector<nlohmann::json> tickets;
  std::map<std::string, std::string> ticketAccount;
  std::map<std::string, int64_t> seenNonces;  // nonce -> gateway time first seen
  int64_t sequence = 0;
  // The shop's payment methods by id (none: orders are paid in a store) and whether every price
  // is 0 (free orders).
  std::vector<std::string> paymentMethods = {"balance", "card", "alipay"};
  bool shopFree = false;
  // Overrides of the invitation summary's fields (codes, link, commission), set by the control.
  nlohmann::json inviteOverrides = nlohmann::json::object();
  // The text last written to the state folder; a save that would write the same skips the disk.
  std::string savedText;

  int64_t now() const;
  std::string nextId(const std::string& prefix);

  Account* findAccountByIdentifier(const std::string& identifier);
  Device* findDeviceByAccessToken(const std::string& token);
  Device* findDeviceByKey(const std::string& publicKey);
  std::vector<Device*> activeDevices(const std::string& accountId,
                                     const std::string& category = {});
  // Remembers a nonce; false when it was seen inside the window already.
  bool useNonce(const std::string& nonce);
  void issueTokens(Device& device);
};

// One demo account with a plan, a few activation codes.
void seedDemo(GatewayState& state, const std::string& demoPassword);

// What outlives a restart: accounts, devices with their bindings and tokens, activation codes and
// the id sequence. Grants, codes by e-mail, nonces, orders and tickets start afresh.
nlohmann::json persistentState(const GatewayState& state);
// Adds a persisted state to the seeded one: seeded accounts (the demo) stay as seeded, with this
// run's password. Malformed entries are skipped.
void restorePersistentState(GatewayState& state, const nlohmann::json& saved);

}  // namespace tw::gateway_standin
