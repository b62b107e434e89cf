// CustomProxy: a proxy built in the client, its definition read and edited through the field
// catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/clash/proxy_field.h"
#include "record/json.h"
#include "record/ordered_map.h"

namespace tw {

struct CustomProxy {
  int64_t id = 0;
  // The proxy exactly as the core reads it: a JSON object in the core's own keys.
  Json definition = Json::object();
  std::optional<std::string> order;
  // Optional fields added to the form but left empty, so the editor shows them again.
  std::set<ProxyField> emptyOptions;

  // Maps compare by content, whatever their key order.
  bool operator==(const CustomProxy& o) const;
  size_t hash() const;
  // Writer only: "id", "definition", "order", "emptyOptions" (field names).
  Json toJson() const;
  std::string toText() const;

  // Exact-key getters.
  std::string name() const;
  std::string type() const;
  std::optional<std::string> server() const;
  std::optional<int64_t> port() const;

  const std::vector<ProxyField>& fields() const;
  std::vector<ProxyField> options() const;
  const std::vector<std::string>& requiredKeys() const;
  std::vector<ProxyField> credentials() const;
  std::vector<std::string> searchFields() const;
  const std::vector<std::string>& choicesOf(ProxyField f) const;

  Json valueOf(ProxyField f) const { return _valueAt(proxyFieldPath(f)); }
  std::vector<std::string> stringsOf(const KeyPath& path) const;
  OrderedMap<std::string> stringMapOf(ProxyField f) const;
  // The last keys of catalogue fields one key below the field's path.
  static std::set<std::string> ownedKeysOf(ProxyField f);

  CustomProxy withValue(const std::string& key, const Json& value) const {
    return withValueAt({key}, value);
  }
  CustomProxy withValueAt(const KeyPath& path, const Json& value) const;
  // Sets the field, then clears every option the change stopped offering.
  CustomProxy withField(ProxyField f, const Json& value) const;
  // Replaces a map field's own entries; sub-field entries such as "Host" survive.
  CustomProxy withEntries(ProxyField f, const OrderedMap<std::string>& entries) const;
  CustomProxy withType(const std::string& type) const;

  Json _valueAt(const KeyPath& path) const;
  bool _offers(ProxyField f) const;
  bool _pluginReads(const std::string& key) const;
  bool _usesNetwork(const std::string& network) const;

 private:
  CustomProxy withDefinition(Json d) const;
};

// Content equality of JSON values, objects compared regardless of key order.
bool jsonSameContent(const Json& a, const Json& b);

}  // namespace tw
