/*
 * Measures how deeply lists and objects nest by scanning the raw characters once, so the bound can
 * be enforced before a parser builds a tree.
 */
#include "record/json_depth.h"

#include <string>

namespace tw {

std::size_t jsonNestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escaped quote does not end the string, so in "a\"[" the bracket is still text and is
      // not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          // Returns limit + 1, which is enough for requireJsonDepth to throw.
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

void requireJsonDepth(std::string_view text, std::size_t limit) {
  if (jsonNestingDepth(text, limit) > limit)
    throw JsonTooDeepError("JSON is nested deeper than " + std::to_string(limit) + " levels");
}

}  // namespace tw
