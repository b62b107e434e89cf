#include "models/clash/ntp.h"

#include "base/decode_salvaging.h"
#include "yaml/yaml_writer.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(Ntp);

Ntp Ntp::safeFromJson(const Json& json) {
  return decodeSalvaging<Ntp>("ntp config", json, readFields<Ntp>);
}

Json Ntp::overrideJson(const NtpOverrideKeys& chosen) const {
  return tw::overrideJson(toJson(*this), chosen);
}

std::string Ntp::overrideYaml(const NtpOverrideKeys& chosen) const {
  return writeYaml(overrideJson(chosen));
}

NtpOverrideResult Ntp::applyOverrideYaml(std::string_view text) const {
  Json section = toJson(*this);
  auto keys = tw::applyOverrideYaml<NtpOverrideKey>(text, section, "NTP");
  if (!keys) return {{}, *this};
  return {*keys, readFields<Ntp>(section)};
}

}  // namespace tw
