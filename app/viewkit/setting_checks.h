// The forms a settings entry may have to take (SettingCheck): a port or port range, a CIDR range,
// an address to listen on, a host, an IP matcher, a web address. A refusal is a catalog key,
// worded by the caller in its own language ("urlTip" takes the row's label).
#pragma once

#include <string_view>

#include "record/setting_meta.h"

namespace tw::viewkit {

// The catalog key of the refusal, or empty when the text passes.
std::string_view settingFormProblem(SettingCheck check, std::string_view text);

// The bare tests, for callers that word their own refusal.
bool isPortRange(std::string_view text);
bool isListenAddress(std::string_view text);
// A domain name (labels of letters, digits, "_" and "-", 253 characters at most) or an IP address.
bool isHost(std::string_view text);
// "geoip:…" or "rule-set:…" in any letter case, or a CIDR range.
bool isIpMatcher(std::string_view text);

}  // namespace tw::viewkit
