// Metrics: the four counts each rope node sums, and the UTF-8 scans that measure a chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quor::rope {

// Which count a position is given in. Lines counts line feeds: position l of Lines is
// the start of line l.
enum class Unit { Bytes, Chars, Utf16, Lines };

struct Metrics {
  std::uint64_t bytes = 0;
  std::uint64_t chars = 0;  // Unicode scalars
  std::uint64_t utf16 = 0;
  std::uint64_t lines = 0;  // line feeds

  std::uint64_t get(Unit unit) const {
    switch (unit) {
      case Unit::Bytes:
        return bytes;
      case Unit::Chars:
        return chars;
      case Unit::Utf16:
        return utf16;
      case Unit::Lines:
        return lines;
    }
    return 0;
  }
  Metrics& operator+=(const Metrics& o) {
    bytes += o.bytes;
    chars += o.chars;
    utf16 += o.utf16;
    lines += o.lines;
    return *this;
  }
  bool operator==(const Metrics&) const = default;
};

// Length of the scalar whose lead byte is b; the text is valid UTF-8.
inline std::size_t scalarLength(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// Counts of a valid UTF-8 chunk. O(size).
inline Metrics measure(std::string_view text) {
  Metrics m;
  m.bytes = text.size();
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) {
      ++m.chars;
      m.utf16 += b >= 0xF0 ? 2 : 1;
    }
    if (b == '\n') ++m.lines;
  }
  return m;
}

// The counts of the shortest prefix of `text` whose `unit` count reaches `target`,
// stepping whole scalars (a target inside a scalar or a surrogate pair rounds up).
// For Lines the prefix ends just after the target-th line feed. O(size).
inline Metrics prefixReaching(std::string_view text, Unit unit, std::uint64_t target) {
  Metrics m;
  std::size_t i = 0;
  while (i < text.size() && m.get(unit) < target) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = scalarLength(b);
    m.bytes += n;
    m.chars += 1;
    m.utf16 += n == 4 ? 2 : 1;
    m.lines += b == '\n' ? 1 : 0;
    i += n;
  }
  return m;
}

}  // namespace quor::rope
