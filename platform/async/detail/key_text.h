// keyTextOf: readable text of a helper's key for logs (strings, numbers, enums, or an ADL
// keyText()).
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace tw::async::detail {

template <class K>
std::string keyTextOf(const K& key) {
  if constexpr (requires {
                  { keyText(key) } -> std::convertible_to<std::string>;
                }) {
    return std::string(keyText(key));
  } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(key));
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_arithmetic_v<K>) {
    return std::to_string(key);
  } else {
    return "<key>";
  }
}

}  // namespace tw::async::detail
