// A nesting bound for JSON text from outside, checked before parsing: parsed trees are copied,
// compared and written recursively, so a deeply nested answer would exhaust the stack.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace tw {

// Deeper than any configuration or answer the client reads.
inline constexpr std::size_t kMaxJsonDepth = 512;

class JsonTooDeepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest nesting of lists and objects in the text, counting stops past `limit`. Brackets in
// strings do not count; the text need not be valid JSON.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Throws JsonTooDeepError "JSON is nested deeper than <limit> levels" when the text is.
void requireJsonDepth(std::string_view text, std::size_t limit = kMaxJsonDepth);

}  // namespace tw
