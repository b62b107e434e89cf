// The editor's computations over a rope: fold ranges, bracket partners, indent guides and
// completion words.
#pragma once

// Indentation counts spaces as one column and a tab as up to the next multiple of
// tabSize, and ends at any other character; a line of only white space (' ', '\t', '\r',
// '\v', '\f') is blank and belongs to the block around it. Brackets pair with their own kind
// only ({} [] ()), so a stray bracket of another kind does not break the rest; brackets
// inside strings are not told apart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rope.h"

namespace quor::rope {

struct FoldRange {
  std::int32_t startLine;  // stays visible
  std::int32_t endLine;    // last line hidden
  bool operator==(const FoldRange&) const = default;
};

struct Guide {
  std::int32_t startLine;       // the line that opens the block
  std::int32_t endLine;         // the first line after the block
  std::int32_t indentLevel;     // 0 for an outermost block
  std::int32_t leadingColumns;  // indentation of startLine
  bool operator==(const Guide&) const = default;
};

// Every foldable block, one per start line, ascending, by the editor's own rule: a line that
// leaves a bracket open folds to the first later line that closes one it left open (that line
// is hidden too); a line ending in ':' (trailing white space aside) folds over the deeper lines
// after it, trailing blank lines left out; with both, the nearer end. O(n).
std::vector<FoldRange> computeFolds(const Rope& rope, std::uint32_t tabSize);

// The partner of the bracket at char offset `offset`: after it for an opening one,
// before it for a closing one; none for a non-bracket or an unpaired one. O(distance).
std::optional<std::uint64_t> matchingBracket(const Rope& rope, std::uint64_t offset);

// The indentation blocks that reach into lines firstLine..lastLine (both included),
// ordered by start line. Reads from the nearest unindented line above firstLine to the
// nearest below lastLine.
std::vector<Guide> computeGuides(const Rope& rope, std::uint64_t firstLine, std::uint64_t lastLine,
                                 std::uint32_t tabSize);

// Distinct words in order of first appearance: runs of letters, digits, '_', '$' and
// non-ASCII scalars, with inner '-', not starting with a digit, 2 to 64 bytes. O(n).
std::vector<std::string> extractWords(const Rope& rope);

}  // namespace quor::rope
