// The editor's computations in the library: folds, bracket partners, indent guides and completion
// words.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "rope_bridge.h"

namespace tw::quor {

struct QuorFoldRange {
  std::int32_t startLine = 0;  // stays visible
  std::int32_t endLine = 0;    // last line hidden by folding
  bool operator==(const QuorFoldRange&) const = default;
};

struct GuideBlock {
  std::int32_t startLine = 0;       // the line that opens the block
  std::int32_t endLine = 0;         // the first line after the block
  std::int32_t indentLevel = 0;     // nesting level, 0 outermost
  std::int32_t leadingColumns = 0;  // indentation of startLine, tabs expanded
  bool operator==(const GuideBlock&) const = default;
};

// Every foldable block of the text as it was at the call, one per start line, ascending.
async::Future<std::vector<QuorFoldRange>> foldsComputeAll(RopeBridgeImpl& rope,
                                                          std::uint64_t tabSize);
// The partner of the bracket at `offset`, after it for {[( and before it for }]).
std::optional<std::uint64_t> foldsFindMatchingBracket(const RopeBridgeImpl& rope,
                                                      std::uint64_t offset);
// The indentation blocks reaching into lines firstLine..lastLine, by start line.
std::vector<GuideBlock> guidesComputeViewport(const RopeBridgeImpl& rope, std::uint64_t firstLine,
                                              std::uint64_t lastLine, std::uint64_t tabSize);
// The distinct words of the text, for completion.
async::Future<std::vector<std::string>> wordsExtract(const RopeBridgeImpl& rope);

}  // namespace tw::quor

template <>
struct std::hash<tw::quor::QuorFoldRange> {
  std::size_t operator()(const tw::quor::QuorFoldRange& r) const noexcept {
    return std::hash<std::int32_t>{}(r.startLine) ^ std::hash<std::int32_t>{}(r.endLine);
  }
};

template <>
struct std::hash<tw::quor::GuideBlock> {
  std::size_t operator()(const tw::quor::GuideBlock& g) const noexcept {
    std::size_t h = 0;
    for (const std::int32_t v : {g.startLine, g.endLine, g.indentLevel, g.leadingColumns})
      h = h * 31 + std::hash<std::int32_t>{}(v);
    return h;
  }
};
