// The sections the client lays over every profile: general keys, hosts, TUN, DNS, sniffer, NTP.
#pragma once

#include "common/profile/make_real_profile_state.h"
#include "yaml/yaml_value.h"

namespace tw {

// Writes every section into `config` in a fixed order; keys the profile has keep their place.
// `config` holds the profile's own sections on entry; on the overlay road it may be a copy of
// only the base's sections and the result is cut to the written keys by the caller.
void applyProfileSections(YamlMap& config, const MakeRealProfileState& state);

// The top-level keys applyProfileSections may write, in writing order (the overlay's keys).
const std::vector<std::string>& profileSectionKeys();

}  // namespace tw
