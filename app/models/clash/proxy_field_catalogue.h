// The per-protocol rules of the proxy field catalogue: primary fields, required keys, defaults,
// choices and offers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/clash/proxy_field.h"
#include "record/json.h"

namespace tw {

// The protocol types the editor offers, in its order.
const std::vector<std::string>& proxyTypes();

// Type texts compare exactly; an unknown type has no primary fields, required keys or defaults.
const std::vector<ProxyField>& primaryFieldsOf(std::string_view type);
// Key paths joined with ".".
const std::vector<std::string>& requiredKeysOf(std::string_view type);
// What switching to the type fills in where the definition has no value.
const std::vector<std::pair<ProxyField, Json>>& typeDefaultsOf(std::string_view type);

// The allowed values of a choice field for a type; empty for any field without choices there.
const std::vector<std::string>& choicesFor(ProxyField field, std::string_view type);
// The keys of "plugin-opts" that a plugin reads; none for an unknown plugin.
const std::vector<std::string>& pluginReadKeys(std::string_view plugin);

// How a field becomes an optional field of the form.
enum class OfferKind {
  never,
  forTypes,         // the type is in `types`
  allTypesBut,      // the type is not in `types`
  networkChoices,   // the type has transport-network choices
  onNetwork,        // the definition uses `network`
  onWsHttpUpgrade,  // uses "ws" and ws-opts/v2ray-http-upgrade is true
  onPluginKey,      // type "ss" and the plugin reads the last key of the path
  onObfsValue,      // one of `types` and a value at "obfs"
};

struct OfferRule {
  OfferKind kind = OfferKind::never;
  std::vector<std::string> types;
  std::string network;
};

const OfferRule& offerRuleOf(ProxyField field);

}  // namespace tw
