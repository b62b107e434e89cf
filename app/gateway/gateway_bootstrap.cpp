/*
 * Reads the bootstrap document into a typed record and answers questions about it.
 * GatewayBootstrap::tryParse refuses the whole document when its type, schema version or times are
 * wrong, but only skips single bad entries in its lists. Hosts go through isHostNameShape and
 * attributions through their own tryParse. minVersionFor and flag then read the maps it filled.
 */
#include "gateway/gateway_bootstrap.h"

#include <cctype>

namespace tw::gateway {

std::optional<DeviceCategory> parseDeviceCategory(const Json& v) {
  // get_ref throws on another JSON type, so this test has to come first.
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "phone") return DeviceCategory::phone;
  if (s == "tv") return DeviceCategory::tv;
  if (s == "pc") return DeviceCategory::pc;
  return std::nullopt;
}

std::string deviceCategoryName(DeviceCategory c) {
  switch (c) {
    case DeviceCategory::phone:
      return "phone";
    case DeviceCategory::tv:
      return "tv";
    case DeviceCategory::pc:
      return "pc";
  }
  return "pc";
}

bool isHostNameShape(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  // std::isalnum is undefined for negative values, which a plain char can have for bytes above
  // 127.
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  if (!alnum(s.front()) || !alnum(s.back())) return false;
  for (char c : s)
    if (!alnum(c) && c != '.' && c != '-') return false;
  return true;
}

std::optional<DataAttribution> DataAttribution::tryParse(const Json& o) {
  // License and links are conditions only: they are checked here but not kept. A missing "id" does
  // not refuse the entry.
  if (!read::optionalString(o, "text") || !read::optionalString(o, "license") ||
      !read::httpsUrl(o, "url") || !read::httpsUrl(o, "license_url"))
    return std::nullopt;
  return DataAttribution{read::string(o, "id"), read::string(o, "text")};
}

std::optional<GatewayBootstrap> GatewayBootstrap::tryParse(const Json& o) {
  // A missing version is an empty optional, which never equals 1, so it needs no test of its own.
  if (!o.is_object() || read::at(o, "type") != Json("bootstrap") ||
      read::optionalInt(o, "schema_version") != 1)
    return std::nullopt;
  const auto issued = read::time(o, "issued_at");
  const auto expires = read::time(o, "expires_at");
  const auto server = read::optionalInt(o, "server_time");
  if (!issued || !expires || !server || *server < 1) return std::nullopt;
  GatewayBootstrap b;
  b.issuedAt = *issued;
  b.expiresAt = *expires;
  b.serverTime = fromUnixSeconds(*server);
  const Json& domains = read::at(o, "api_domains");
  // One bad host does not cost the others. Order and duplicates stay as sent.
  if (domains.is_array())
    for (const auto& d : domains)
      if (d.is_string() && isHostNameShape(d.get_ref<const std::string&>())) {
        std::string host = d.get<std::string>();
        // Lower case gives one spelling, so "API.Example" is stored as "api.example".
        for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        b.apiDomains.push_back(host);
      }
  const Json versions = read::map(o, "min_client_version");
  for (const auto& [platform, version] : versions.items())
    if (version.is_string()) b.minClientVersion[platform] = version.get<std::string>();
  // Stored unchecked; flag looks at the type when a flag is asked for.
  b.featureFlags = read::map(o, "feature_flags");
  b.exitIpUrl = read::httpsUrl(o, "exit_ip_url");
  for (const auto& entry : read::maps(o, "data_attributions"))
    if (auto a = DataAttribution::tryParse(entry)) b.dataAttributions.push_back(*a);
  return b;
}

std::optional<std::string> GatewayBootstrap::minVersionFor(const std::string& platform) const {
  if (auto it = minClientVersion.find(platform); it != minClientVersion.end()) return it->second;
  if (auto it = minClientVersion.find("default"); it != minClientVersion.end()) return it->second;
  return std::nullopt;
}

bool GatewayBootstrap::flag(const std::string& name) const {
  const Json& v = read::at(featureFlags, name);
  // Only a real boolean counts, so the string "false" or the number 0 leaves the feature on.
  return v.is_boolean() ? v.get<bool>() : true;
}

}  // namespace tw::gateway
