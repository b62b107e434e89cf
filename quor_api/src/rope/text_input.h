// Turning outside bytes (a file, a buffer, an upload) into rope text, with the error kinds the
// editor maps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "rope.h"

namespace quor::rope {

// Positions match EditorOpenErrorKind on the wire.
enum class OpenErrorKind : std::int32_t { notFound = 0, notUtf8 = 1, unreadable = 2 };

struct OpenError {
  OpenErrorKind kind;
  std::string message;
};

// Strict UTF-8 check, then "\r\n" becomes "\n" (a lone "\r" stays), as everywhere else
// the editor takes text in. The error names the first bad byte's offset.
std::variant<Rope, OpenError> ropeFromBytes(std::string_view bytes,
                                            std::size_t maxLeaf = Rope::kDefaultMaxLeaf);
std::variant<Rope, OpenError> ropeFromFile(const std::string& path);

}  // namespace quor::rope
