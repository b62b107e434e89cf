#include "models/clash/profile_overrides.h"

#include "base/decode_salvaging.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(ProfileOverrides);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(ProfileOverrides);

ProfileOverrides ProfileOverrides::safeFromJson(const Json& json) {
  return decodeSalvaging<ProfileOverrides>("profile overrides", json, readFields<ProfileOverrides>);
}

bool ProfileOverrides::customDnsEnabled() const {
  return dnsOverrideKeys.contains(DnsOverrideKey::enable) ? dns.enable : true;
}
bool ProfileOverrides::customNtpEnabled() const {
  return ntpOverrideKeys.contains(NtpOverrideKey::enable) ? ntp.enable : false;
}
bool ProfileOverrides::customSnifferEnabled() const {
  return snifferOverrideKeys.contains(SnifferOverrideKey::enable) ? sniffer.enable : false;
}

ProfileOverrides ProfileOverrides::overAppTun(const ProfileTun& globalTun,
                                              const TunOverrideKeys& globalKeys) const {
  Json merged = toJson(globalTun);
  Json own = toJson(tun);
  for (auto key : tunOverrideKeys) {
    std::string path(overrideKeyPath(key));
    merged[path] = own[path];
  }
  ProfileOverrides out = *this;
  out.tun = readFields<ProfileTun>(merged);
  TunOverrideKeys keys = globalKeys;
  for (auto key : tunOverrideKeys) keys.insert(key);
  out.tunOverrideKeys = keys;
  return out;
}

}  // namespace tw
