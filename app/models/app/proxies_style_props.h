// ProxiesStyleProps: how the proxies view shows groups and cards, with forgiving older names.
#pragma once

#include "enum/enum.h"
#include "record/record.h"

namespace tw {

// Any stored value: current and older names map, anything else gives the default.
ProxiesIconStyle proxiesIconStyleSafeFromJson(const Json& value);
ProxyCardType proxyCardTypeSafeFromJson(const Json& value);

struct ProxiesStyleProps {
  ProxiesType type = ProxiesType::list;
  ProxiesSortType sortType = ProxiesSortType::none;
  ProxiesLayout layout = ProxiesLayout::standard;
  ProxiesIconStyle iconStyle = ProxiesIconStyle::filled;
  ProxyCardType cardType = ProxyCardType::standard;
  bool hideTimeoutProxies = false;

  bool operator==(const ProxiesStyleProps&) const = default;
  static constexpr std::string_view recordName = "ProxiesStyleProps";
  template <class Self = ProxiesStyleProps>
  static const auto& fields() {
    using P = Self;
    static const auto table = std::make_tuple(
        field("type", &P::type), field("sortType", &P::sortType), field("layout", &P::layout),
        field("iconStyle", &P::iconStyle).readWith(proxiesIconStyleSafeFromJson),
        field("cardType", &P::cardType).readWith(proxyCardTypeSafeFromJson),
        field("hideTimeoutProxies", &P::hideTimeoutProxies));
    return table;
  }
};

}  // namespace tw
