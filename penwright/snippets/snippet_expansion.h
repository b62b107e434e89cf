// Snippet bodies: a completion can insert text with tab stops instead of plain text.
//
//   $1, ${1}        an empty stop number 1 (any number of digits)
//   ${1:text}       stop 1 starting out as `text`; `text` may hold escapes and further stops and
//                   ends at the next unescaped "}"
//   $0 (any form)   where the caret ends up; without one, the end of the expansion
//   \$  \}  \\      the character itself; a backslash before anything else stays a backslash
//   line feed       a line feed and the indentation of the line the snippet goes into
//   tab             the controller's tab space
//
// A "$" that starts no valid form is a literal "$". Offsets are Unicode scalars, as everywhere
// in the editor; the body itself is read in UTF-16 units, a surrogate pair copied whole.
#pragma once

#include <QString>
#include <vector>

namespace tw::penwright {

// A half-open range of scalar offsets.
struct SnippetRange {
  int start = 0;
  int end = 0;
  int length() const { return end - start; }
  bool operator==(const SnippetRange&) const = default;
};

struct SnippetExpansion {
  QString text;
  // In visiting order: stops 1, 2, … by number, then stop 0 (the final position). Relative to
  // the start of `text`. A number used twice keeps the range of its first occurrence.
  std::vector<SnippetRange> stops;
};

SnippetExpansion expandSnippet(const QString& body, const QString& indentation,
                               const QString& tabSpace);

}  // namespace tw::penwright
