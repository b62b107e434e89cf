// proxySecrets: the credentials the proxies of a profile carry (passwords, user ids, keys,
// tokens, and the credentials in their providers' addresses), so a text that leaves the program
// can have them masked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/json.h"

namespace tw {

// The values of every credential key, at any depth, of each entry of "proxies" and of the
// inline proxies in "proxy-providers", and the URL credentials of each provider's "url".
std::vector<std::string> proxySecrets(const Json& config);
// The same for a profile's YAML text; none for text that does not read as YAML.
std::vector<std::string> proxySecretsOfYaml(std::string_view text);

}  // namespace tw
