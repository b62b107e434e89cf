/*
 * Looks up, changes and seeds the in-memory state. The lookups scan the maps and return pointers
 * into them, valid until that entry is erased. Nothing here locks the mutex, so code that shares
 * the state must hold it around the call and for as long as it uses the pointer.
 */
#include "gateway_state.h"

#include "crypto.h"
#include "gateway_time.h"

namespace tw::gateway_standin {

// A fresh salt on each call gives equal passwords different hashes.
void Account::setPassword(const std::string& password) {
  passwordSalt = encodeBase64Url(randomBytes(16));
  passwordHash = sha256Hex(passwordSalt + password);
}

// An account without a stored hash matches no password, not even an empty one.
bool Account::passwordIs(const std::string& password) const {
  return !passwordHash.empty() && sha256Hex(passwordSalt + password) == passwordHash;
}

int64_t GatewayState::now() const { return systemUnixNow() + clockOffset; }

std::string GatewayState::nextId(const std::string& prefix) {
  // The counter keeps ids distinct and the random tail makes them hard to predict: prefix "x" at
  // sequence 4 gives "x5-" and eight hex digits.
  return prefix + std::to_string(++sequence) + "-" + sha256Hex(randomBytes(8)).substr(0, 8);
}

Account* GatewayState::findAccountByIdentifier(const std::string& identifier) {
  // Unset fields are empty, so without these tests an empty identifier would match almost any
  // account.
  for (auto& [id, a] : accounts)
    if ((!a.username.empty() && a.username == identifier) ||
        (!a.email.empty() && a.email == identifier) || (!a.phone.empty() && a.phone == identifier))
      return &a;
  return nullptr;
}

Device* GatewayState::findDeviceByAccessToken(const std::string& token) {
  if (token.empty()) return nullptr;
  for (auto& [id, d] : devices)
    if (d.accessToken == token) return &d;
  return nullptr;
}

Device* GatewayState::findDeviceByKey(const std::string& publicKey) {
  for (auto& [id, d] : devices)
    if (!d.revoked && d.publicKey == publicKey) return &d;
  return nullptr;
}

std::vector<Device*> GatewayState::activeDevices(const std::string& accountId,
                                                 const std::string& category) {
  std::vector<Device*> out;
  for (auto& [id, d] : devices)
    if (!d.revoked && d.accountId == accountId && (category.empty() || d.category == category))
      out.push_back(&d);
  return out;
}

bool GatewayState::useNonce(const std::string& nonce) {
  const int64_t t = now();
  // Entries are kept for two windows because a timestamp may lie one window ahead. With 300, a
  // nonce first seen at 1000 with timestamp 1300 would pass the clock check until 1600, and its
  // entry is dropped only after that.
  for (auto it = seenNonces.begin(); it != seenNonces.end();)
    it = (t - it->second > 2 * skewWindow) ? seenNonces.erase(it) : std::next(it);
  return seenNonces.emplace(nonce, t).second;
}

// Overwrites both tokens, so the device's previous pair stops matching at once.
void GatewayState::issueTokens(Device& device) {
  device.accessToken = "at_" + encodeBase64Url(randomBytes(24));
  device.refreshToken = "rt_" + encodeBase64Url(randomBytes(24));
  device.accessExpiresAt = now() + accessTtl;
  device.refreshExpiresAt = now() + refreshTtl;
}

void seedDemo(GatewayState& state, const std::string& demoPassword) {
  Account demo;
  demo.id = "acc-demo";
  demo.username = "demo";
  demo.email = "demo@tarnwick.test";
  demo.setPassword(demoPassword);
  demo.plan = "premium";
  demo.planName = "Premium";
  demo.expiresAt = state.now() + 30 * 86400;
  // 200 GiB; the LL matters, since the shift would overflow a 32-bit int.
  demo.totalBytes = 200LL << 30;
  demo.usedBytes = 12LL << 30;
  demo.balanceCents = 1500;
  demo.inviteCode = "FRND2345";
  demo.invitedCount = 2;
  state.accounts[demo.id] = demo;

  // The four codes cover the cases in turn: tied to the demo account, opening a new account,
  // already used, and expired a day ago.
  state.activationCodes["DEMQ2345"] =
      ActivationCode{demo.id, false, state.now() + 365 * 86400, "Premium", 30};
  state.activationCodes["NEWA2345"] =
      ActivationCode{"", false, state.now() + 365 * 86400, "Standard", 30};
  state.activationCodes["USED2345"] =
      ActivationCode{"", true, state.now() + 365 * 86400, "Standard", 30};
  state.activationCodes["XPRD2345"] =
      ActivationCode{"", false, state.now() - 86400, "Standard", 30};
}

}  // namespace tw::gateway_standin
