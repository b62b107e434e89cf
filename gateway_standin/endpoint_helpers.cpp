/*
 * Turns raw request data into checked values for the endpoint handlers, and binds devices to
 * accounts. Failed checks leave as ApiError exceptions with a status and a code, so handlers can
 * use the results without testing them. pageOf builds on queryValue, requireClientVersion on
 * compareVersions, and bindDevice on requiredString. bindDevice is the one that changes gateway
 * state; it takes no lock itself.
 */
#include "endpoint_helpers.h"

#include "api_error.h"
#include "records.h"

#include <sstream>

namespace tw::gateway_standin {

std::string requiredString(const nlohmann::json& body, const std::string& key) {
  // contains() must come first, because reading a missing key of a const JSON object with [] is
  // undefined. A body that is not an object fails the same test.
  if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty())
    throw ApiError(400, "INVALID_REQUEST", "\"" + key + "\" is required", "missing_" + key);
  return body[key].get<std::string>();
}

// The first match wins: "page=2&page=3" gives "2". Only the value is percent-decoded; names are
// compared as sent. An absent name and one without a value both give an empty string.
std::string queryValue(const std::string& query, const std::string& name) {
  std::istringstream in(query);
  std::string part;
  while (std::getline(in, part, '&')) {
    const size_t eq = part.find('=');
    if (part.substr(0, eq) == name)
      return eq == std::string::npos ? std::string() : percentDecode(part.substr(eq + 1));
  }
  return {};
}

// Values out of range are pulled in, so page 0 becomes 1 and page_size 500 becomes 100; text that
// is not a number is a 400. For 45 items, page 3 of 20 starts at 40, returns 5 items and has_more
// is false (60 < 45). A page past the end is empty, not an error.
nlohmann::json pageOf(const RequestContext& ctx, const nlohmann::json& items) {
  int page = 1, size = 20;
  try {
    if (auto p = queryValue(ctx.request.query, "page"); !p.empty())
      page = std::max(1, std::stoi(p));
    if (auto p = queryValue(ctx.request.query, "page_size"); !p.empty())
      size = std::clamp(std::stoi(p), 1, 100);
  } catch (...) {
    throw ApiError(400, "INVALID_REQUEST", "bad page", "bad_page");
  }
  nlohmann::json slice = nlohmann::json::array();
  const size_t from = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
  for (size_t i = from; i < items.size() && i < from + static_cast<size_t>(size); ++i)
    slice.push_back(items[i]);
  return {{"items", slice},
          {"page", page},
          {"page_size", size},
          {"total", items.size()},
          {"has_more", from + static_cast<size_t>(size) < items.size()}};
}

// Compares as numbers, so 0.10.0 is above 0.9.0, where a text comparison would say the opposite.
int compareVersions(const std::string& a, const std::string& b) {
  auto parts = [](const std::string& v) {
    std::vector<long> out;
    std::string s = v;
    if (!s.empty() && s[0] == 'v') s.erase(0, 1);
    // Drops pre-release and build suffixes: "v1.2.0-beta" counts as equal to "1.2.0".
    s = s.substr(0, s.find_first_of("+-"));
    std::istringstream in(s);
    std::string p;
    while (std::getline(in, p, '.')) try {
        out.push_back(std::stol(p));
      } catch (...) {
        out.push_back(0);
      }
    out.resize(4, 0);
    return out;
  };
  const auto x = parts(a), y = parts(b);
  for (size_t i = 0; i < 4; ++i)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return 0;
}

void requireClientVersion(const RequestContext& ctx) {
  const std::string client = ctx.request.header("X-TW-Client").value_or("");
  const size_t slash = client.find('/');
  if (slash == std::string::npos) return;  // nothing to judge by
  // Takes the text between the slash and the next space: "app/1.2.0 mac" gives "1.2.0". Without a
  // space the length is larger than what is left, and substr stops at the end.
  const std::string version = client.substr(slash + 1, client.find(' ', slash) - slash - 1);
  if (compareVersions(version, ctx.state.minClientVersion) < 0)
    throw ApiError(426, "CLIENT_TOO_OLD", "please update the application", {},
                   {{"min_version", ctx.state.minClientVersion}});
}

Device& bindDevice(GatewayState& state, Account& account, const nlohmann::json& registration,
                   const std::string& replaceDeviceId) {
  const std::string key = requiredString(registration, "public_key");
  const std::string category = registration.value("category", "");
  if (category != "phone" && category != "tv" && category != "pc")
    throw ApiError(400, "INVALID_REQUEST", "unknown device category", "bad_category");
  auto fill = [&](Device& d) {
    d.category = category;
    d.platform = registration.value("platform", "");
    d.osVersion = registration.value("os_version", "");
    d.model = registration.value("model", "");
    d.appVersion = registration.value("app_version", "");
    d.hardware = registration.value("hardware", "");
    d.lastSeenAt = state.now();
  };
  // Looked up before any slot is counted, so a device that registers again succeeds on a full
  // account and keeps its id. replaceDeviceId plays no part in that case.
  if (Device* existing = state.findDeviceByKey(key)) {
    if (existing->accountId != account.id)
      throw ApiError(409, "DEVICE_KEY_IN_USE", "this device key belongs to another account");
    fill(*existing);
    state.issueTokens(*existing);
    return *existing;
  }
  if (!replaceDeviceId.empty()) {
    auto it = state.devices.find(replaceDeviceId);
    if (it == state.devices.end() || it->second.revoked || it->second.accountId != account.id)
      throw ApiError(400, "INVALID_REQUEST", "no such device to replace", "replace_device");
    // Marked before activeDevices is asked, so the count below sees the state after the
    // replacement.
    it->second.revoked = true;
  }
  auto bound = state.activeDevices(account.id, category);
  // A category missing from the account's slots has a limit of 0 and is refused as full. The
  // count() test also keeps [] from adding an entry.
  const int limit = account.slots.count(category) ? account.slots[category] : 0;
  if (static_cast<int>(bound.size()) >= limit) {
    nlohmann::json devices = nlohmann::json::array();
    for (const Device* d : bound) devices.push_back(deviceJson(*d, {}));
    throw ApiError(409, "SLOT_FULL", "no free device slot", {},
                   {{"category", category}, {"devices", devices}});
  }
  Device d;
  d.id = state.nextId("dev-");
  d.accountId = account.id;
  d.publicKey = key;
  d.boundAt = state.now();
  d.slotIndex = static_cast<int>(bound.size());
  fill(d);
  // Tokens are issued before the copy into the map, so the stored record has them. The returned
  // reference is to that stored record, not to the local d.
  state.issueTokens(d);
  return state.devices[d.id] = d;
}

}  // namespace tw::gateway_standin
