#include "gateway/gateway_release.h"

#include "gateway/gateway_crypto.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace tw::gateway {
namespace {

std::string trimmedString(const Json& o, std::string_view key) {
  return QString::fromStdString(read::string(o, key)).trimmed().toStdString();
}

bool isLowerHex64(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::optional<GatewayRelease> GatewayRelease::tryParse(const Json& o,
                                                       const std::optional<std::string>& abi,
                                                       const std::string& platform) {
  if (!o.is_object() || trimmedString(o, "type") != "release" ||
      trimmedString(o, "platform") != platform || trimmedString(o, "channel") != "stable")
    return std::nullopt;
  const std::string version = trimmedString(o, "version");
  if (!parseAppVersion(version)) return std::nullopt;
  const std::string url = trimmedString(o, "url");
  if (!read::httpsUrlOf(url)) return std::nullopt;
  if (!isLowerHex64(QString::fromStdString(trimmedString(o, "sha256")).toLower().toStdString()))
    return std::nullopt;
  const Json& size = read::at(o, "size");
  if (!size.is_number() || !(size.get<double>() > 0)) return std::nullopt;
  const std::string releaseAbi = trimmedString(o, "abi");
  if (!releaseAbi.empty() && (!abi || releaseAbi != *abi)) return std::nullopt;
  GatewayRelease r;
  r.version = version;
  r.minimumVersion = trimmedString(o, "min_version");
  r.url = url;
  r.notes = trimmedString(o, "notes");
  const Json& rollout = read::at(o, "rollout_percent");
  if (rollout.is_number()) {
    const double v = std::trunc(rollout.get<double>());
    r.rolloutPercent = static_cast<int>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 100.0));
  }
  return r;
}

std::optional<std::vector<long long>> parseAppVersion(const std::string& text) {
  std::string s = QString::fromStdString(text).trimmed().toStdString();
  if (!s.empty() && s.front() == 'v') s.erase(0, 1);
  if (const auto cut = s.find_first_of("+-"); cut != std::string::npos) s.erase(cut);
  std::vector<long long> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = s.find('.', start);
    const std::string part =
        s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || part.size() > 18 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    parts.push_back(std::stoll(part));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.empty() || parts.size() > 4) return std::nullopt;
  return parts;
}

int compareAppVersions(const std::string& a, const std::string& b) {
  const auto va = parseAppVersion(a);
  const auto vb = parseAppVersion(b);
  if (va && vb) {
    for (std::size_t i = 0; i < 4; ++i) {
      const long long x = i < va->size() ? (*va)[i] : 0;
      const long long y = i < vb->size() ? (*vb)[i] : 0;
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
  if (va) return 1;
  if (vb) return -1;
  return 0;
}

int rolloutBucket(const std::string& identity, const std::string& version) {
  const Bytes digest = sha256(identity + ":" + version);
  const std::uint32_t v =
      (static_cast<std::uint32_t>(static_cast<unsigned char>(digest[0])) << 24) |
      (static_cast<std::uint32_t>(static_cast<unsigned char>(digest[1])) << 16) |
      (static_cast<std::uint32_t>(static_cast<unsigned char>(digest[2])) << 8) |
      static_cast<std::uint32_t>(static_cast<unsigned char>(digest[3]));
  return static_cast<int>(v % 100);
}

UpdateKind updateKindFor(const GatewayRelease& release, const std::string& runningVersion,
                         const std::string& identity,
                         const std::optional<std::string>& bootstrapMinimum) {
  if (compareAppVersions(release.version, runningVersion) <= 0) return UpdateKind::none;
  for (const auto* minimum :
       {&release.minimumVersion, bootstrapMinimum ? &*bootstrapMinimum : nullptr})
    if (minimum && !minimum->empty() && compareAppVersions(runningVersion, *minimum) < 0)
      return UpdateKind::forced;
  if (rolloutBucket(identity, release.version) < release.rolloutPercent)
    return UpdateKind::optional;
  return UpdateKind::none;
}

}  // namespace tw::gateway
