// Rope: a persistent copy-on-write B-tree of UTF-8 chunks that sums bytes, scalars, UTF-16 units
// and line feeds.
#pragma once

// Every node keeps the Metrics of its subtree, so converting a position between any
// two units is one descent, O(log n) plus one leaf scan. A copy of a Rope shares the
// root (a snapshot is O(1)); an edit copies the nodes on its path that another tree
// still shares and edits the ones only this tree owns in place. Leaves hold at most
// maxLeaf bytes (at least one scalar), cut after a line feed where one is near.
//
// Not thread-safe by itself: one thread edits a Rope; a copy handed to another thread
// may be read there while the original is edited, since shared nodes are never written.
// Offsets past the end are clamped to the end; the text is valid UTF-8 (precondition).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rope_metrics.h"

namespace quor::rope {

struct Node;
using NodePtr = std::shared_ptr<Node>;

class Rope {
 public:
  static constexpr std::size_t kDefaultMaxLeaf = 1024;
  static constexpr std::size_t kMinChildren = 4;
  static constexpr std::size_t kMaxChildren = 8;

  explicit Rope(std::size_t maxLeaf = kDefaultMaxLeaf);
  // `text` must be valid UTF-8. O(n).
  static Rope fromText(std::string_view text, std::size_t maxLeaf = kDefaultMaxLeaf);

  const Metrics& metrics() const;
  std::uint64_t lenBytes() const { return metrics().bytes; }
  std::uint64_t lenChars() const { return metrics().chars; }
  std::uint64_t lenUtf16() const { return metrics().utf16; }
  // Line feeds plus one: an empty rope, and the place after a final line feed, are a line.
  std::uint64_t lenLines() const { return metrics().lines + 1; }

  // The counts of the text before the position `value` of `unit`. O(log n).
  Metrics pointAt(Unit unit, std::uint64_t value) const;
  std::uint64_t convert(Unit from, std::uint64_t value, Unit to) const {
    return pointAt(from, value).get(to);
  }
  std::uint64_t charToLine(std::uint64_t c) const { return convert(Unit::Chars, c, Unit::Lines); }
  std::uint64_t lineToChar(std::uint64_t l) const { return convert(Unit::Lines, l, Unit::Chars); }
  std::uint64_t charToByte(std::uint64_t c) const { return convert(Unit::Chars, c, Unit::Bytes); }
  std::uint64_t byteToChar(std::uint64_t b) const { return convert(Unit::Bytes, b, Unit::Chars); }
  std::uint64_t charToUtf16(std::uint64_t c) const { return convert(Unit::Chars, c, Unit::Utf16); }
  std::uint64_t utf16ToChar(std::uint64_t u) const { return convert(Unit::Utf16, u, Unit::Chars); }
  // Byte range of line l without its line feed.
  std::pair<std::uint64_t, std::uint64_t> lineBytes(std::uint64_t l) const;

  std::string text() const;
  std::string slice(std::uint64_t startChar, std::uint64_t endChar) const;
  std::string sliceBytes(std::uint64_t start, std::uint64_t end) const;
  std::string line(std::uint64_t l) const;
  std::vector<std::string> lines(std::uint64_t start, std::uint64_t end) const;

  // Calls f with consecutive chunks covering bytes [start, end), in order, until f
  // returns false. O(log n + k).
  void forEachChunk(std::uint64_t start, std::uint64_t end,
                    const std::function<bool(std::string_view)>& f) const;
  // As forEachChunk, last chunk first, each chunk still in forward order.
  void forEachChunkBackward(std::uint64_t start, std::uint64_t end,
                            const std::function<bool(std::string_view)>& f) const;

  // The nearest line before `line` (findLineBefore) or after it (findLineAfter) that `accept`
  // takes, among the lines whose leading spaces and tabs may number fewer than `below`: the
  // tree's summaries skip every subtree whose lines all start with at least that many, and
  // blank lines, so a search costs O(log n) per level of the tree it enters plus one call of
  // `accept` per candidate, nearest first. Blank lines and a last line of only white space
  // are never offered; line 0 is offered last by findLineBefore.
  std::optional<std::uint64_t> findLineBefore(
      std::uint64_t line, std::uint32_t below,
      const std::function<bool(std::uint64_t)>& accept) const;
  std::optional<std::uint64_t> findLineAfter(
      std::uint64_t line, std::uint32_t below,
      const std::function<bool(std::uint64_t)>& accept) const;

  // `text` must be valid UTF-8. O(log n + |text|).
  void replace(std::uint64_t startChar, std::uint64_t endChar, std::string_view text);
  void insert(std::uint64_t charIdx, std::string_view text) { replace(charIdx, charIdx, text); }
  void remove(std::uint64_t startChar, std::uint64_t endChar) { replace(startChar, endChar, {}); }

  // True when this text with chars [spliceStart, spliceStart + spliceLength) replaced
  // by spliceText equals other's text. O(n) at worst, O(1) for shared roots.
  bool sameText(const Rope& other, std::uint64_t spliceStart = 0, std::uint64_t spliceLength = 0,
                std::string_view spliceText = {}) const;

  // A readable picture of the tree, one node a line, for tests.
  std::string dump() const;
  // Throws std::logic_error when a structural rule is broken (for tests).
  void checkInvariants() const;
  std::size_t maxLeaf() const { return maxLeaf_; }

  // Letting go of a tree frees the nodes no other tree shares. `hook` runs on the thread that
  // let go, after the nodes are freed, when one release freed at least kLargeReleaseBytes of
  // text; none is set by default.
  static constexpr std::size_t kLargeReleaseBytes = std::size_t{1} << 20;
  static void setLargeReleaseHook(void (*hook)());

 private:
  NodePtr root_;
  std::size_t maxLeaf_;
};

}  // namespace quor::rope
