// Helpers for SQL text that stays free of outside values: placeholders and LIKE patterns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sql {

// Most keys bound in one statement; SQLite's old default limit is 999.
inline constexpr std::size_t kChunkSize = 900;

// "(?, ?, ?)" for n parameters; n must be at least 1.
std::string placeholders(std::size_t n);

// Escapes % and _ (and the escape itself) so a text matches literally in
// "LIKE ? ESCAPE '\'".
std::string escapeLike(std::string_view text);

// Splits keys into consecutive chunks of at most `size`, in order.
template <class T>
std::vector<std::vector<T>> chunked(const std::vector<T>& keys, std::size_t size = kChunkSize) {
  std::vector<std::vector<T>> out;
  for (std::size_t i = 0; i < keys.size(); i += size)
    out.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(i),
                     keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), i + size)));
  return out;
}

}  // namespace tw::sql
