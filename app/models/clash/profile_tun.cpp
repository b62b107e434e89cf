#include "models/clash/profile_tun.h"

#include "base/decode_salvaging.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(ProfileTun);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(ProfileTun);

ProfileTun ProfileTun::safeFromJson(const Json& json) {
  return decodeSalvaging<ProfileTun>("tun override", json, readFields<ProfileTun>);
}

Json ProfileTun::overrideJson(const TunOverrideKeys& chosen) const {
  return tw::overrideJson(toJson(*this), chosen);
}

}  // namespace tw
