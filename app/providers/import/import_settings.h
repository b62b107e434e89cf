// The settings part of a custom-profile import: DNS, NTP, sniffer and TUN sections filtered to the
// keys a profile can override, and the options of imported proxy providers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "models/clash/profile_overrides.h"
#include "models/clash/references.h"
#include "record/json.h"
#include "record/ordered_map.h"

namespace tw::import {

// Only the entries whose key path is one of `paths`; a parent key keeps a map of its known inner
// entries (inner keys matched through `normalizeField`, kept as written) and nothing else.
Json knownKeys(const Json& section, const std::vector<std::string_view>& paths,
               const std::function<std::string(const std::string&)>& normalizeField = {});

// One provider's options; throws an `entry` failure named by the provider's key.
ProxyProviderOptions proxyProviderOptions(const std::string& key, const Json& provider);
// The options of the document's proxy providers under their chosen labels, defaults left out.
OrderedMap<ProxyProviderOptions> proxyProvidersOptions(const Json* section,
                                                       const OrderedMap<std::string>& providerMap);

// The profile's new settings, every reference already under the names the import chose.
ProfileOverrides importOverrides(const Json& root, const OrderedMap<std::string>& proxyNames,
                                 const OrderedMap<ProxyProviderOptions>& providerOptions,
                                 const OrderedMap<std::string>& ruleProviderNames);

}  // namespace tw::import
