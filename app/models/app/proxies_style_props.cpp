/*
 * Turns a stored JSON value into a style enum: a text goes to the enum's own text mapping,
 * anything else reaches it as none.
 */
#include "models/app/proxies_style_props.h"

namespace tw {
namespace {
// The view points into the value's own string, so it is valid only while that value lives
// unchanged.
std::optional<std::string_view> textOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return std::string_view(value.get_ref<const std::string&>());
}
}  // namespace

ProxiesIconStyle proxiesIconStyleSafeFromJson(const Json& value) {
  return proxiesIconStyleFromText(textOf(value));
}

ProxyCardType proxyCardTypeSafeFromJson(const Json& value) {
  return proxyCardTypeFromText(textOf(value));
}

}  // namespace tw
