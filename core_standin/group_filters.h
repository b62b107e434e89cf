// A proxy group's filter, exclude-filter and exclude-type, which narrow the proxies a group takes
// from its providers and from include-all; the proxies it lists by name are kept as listed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "name_pattern.h"

namespace standin {

struct ProxyEntry;

class GroupFilters {
 public:
  // Reads the three keys of a group definition; throws ConfigError for an expression that
  // does not compile, naming the group.
  static GroupFilters of(const nlohmann::ordered_json& definition, const std::string& group);

  bool empty() const { return keep_.empty() && drop_.empty() && types_.empty(); }
  // The candidates that pass, in the order of the filter expressions (one after another, each
  // in candidate order, no name twice), then without those an exclude expression or an
  // excluded type names.
  std::vector<const ProxyEntry*> apply(const std::vector<const ProxyEntry*>& candidates) const;

 private:
  std::vector<NamePattern> keep_;
  std::vector<NamePattern> drop_;
  std::vector<std::string> types_;  // lower case
};

// The type name a group's exclude-type compares with: "ss" is "shadowsocks", "socks5" is
// "socks5" and so on, lower case.
std::string proxyTypeName(const std::string& configType);

}  // namespace standin
