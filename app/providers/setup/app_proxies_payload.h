// appProxiesPayload: the custom proxies a profile built in the client hands to the core, with their
// dialers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_group.h"
#include "record/json.h"

namespace tw {

// Only proxies some group lists are sent, in pool order. A proxy's "dialer-proxy" comes only
// from the dialer links (a stored one is dropped); a link that leads back to its proxy is left
// out with the warning "Dropped the dialer of <name>: <target> leads back to it".
std::vector<Json> appProxiesPayload(const std::vector<CustomProxy>& proxies,
                                    const std::map<int64_t, std::string>& dialers,
                                    const std::vector<ProxyGroup>& groups);

}  // namespace tw
