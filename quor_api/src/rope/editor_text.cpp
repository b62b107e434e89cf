#include "editor_text.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <deque>
#include <string_view>
#include <unordered_set>

namespace quor::rope {
namespace {

// White space for blank lines and trailing space; the editor's fold rule uses the same set.
bool isFoldSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct LineShape {
  std::int32_t indent = 0;
  bool blank = true;
};

// Leading-indentation state of the line being read.
struct IndentScanner {
  std::uint32_t tabSize;
  LineShape shape;
  bool inIndent = true;

  explicit IndentScanner(std::uint32_t tab) : tabSize(tab == 0 ? 1 : tab) {}
  // Feeds one byte that is not a line feed.
  void feed(char c) {
    if (!isFoldSpace(c)) shape.blank = false;
    if (!inIndent) return;
    if (c == ' ')
      ++shape.indent;
    else if (c == '\t')
      shape.indent +=
          static_cast<std::int32_t>(tabSize - static_cast<std::uint32_t>(shape.indent) % tabSize);
    else
      inIndent = false;
  }
  LineShape take() {
    const LineShape done = shape;
    shape = {};
    inIndent = true;
    return done;
  }
};

// Shapes of lines [first, last] (clamped).
std::vector<LineShape> lineShapes(const Rope& rope, std::uint64_t first, std::uint64_t last,
                                  std::uint32_t tabSize) {
  std::vector<LineShape> shapes;
  last = std::min(last, rope.lenLines() - 1);
  if (first > last) return shapes;
  IndentScanner scan(tabSize);
  const std::uint64_t from = rope.lineBytes(first).first;
  const std::uint64_t to = rope.lineBytes(last).second;
  rope.forEachChunk(from, to, [&](std::string_view chunk) {
    for (const char c : chunk)
      if (c == '\n')
        shapes.push_back(scan.take());
      else
        scan.feed(c);
    return true;
  });
  shapes.push_back(scan.take());
  return shapes;
}

// Indentation blocks of the shapes (line numbers offset by `base`): calls emit(start,
// lastNonBlank, level, indent) for each line followed by deeper non-blank lines.
template <class Emit>
void indentBlocks(const std::vector<LineShape>& shapes, std::int64_t base, Emit&& emit) {
  struct Open {
    std::int64_t line;
    std::int32_t indent;
  };
  std::vector<Open> stack;
  std::int64_t lastNonBlank = -1;
  const auto closeDownTo = [&](std::int32_t indent) {
    while (!stack.empty() && stack.back().indent >= indent) {
      const Open top = stack.back();
      stack.pop_back();
      if (lastNonBlank > top.line)
        emit(top.line + base, lastNonBlank + base, static_cast<std::int32_t>(stack.size()),
             top.indent);
    }
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].blank) continue;
    closeDownTo(shapes[i].indent);
    stack.push_back({static_cast<std::int64_t>(i), shapes[i].indent});
    lastNonBlank = static_cast<std::int64_t>(i);
  }
  closeDownTo(-1);
}

int bracketKind(char c, bool& opening) {
  switch (c) {
    case '{':
      opening = true;
      return 0;
    case '}':
      opening = false;
      return 0;
    case '[':
      opening = true;
      return 1;
    case ']':
      opening = false;
      return 1;
    case '(':
      opening = true;
      return 2;
    case ')':
      opening = false;
      return 2;
    default:
      return -1;
  }
}

bool isWordByte(unsigned char b) { return b >= 0x80 || b == '_' || b == '$' || std::isalnum(b); }

}  // namespace

std::vector<FoldRange> computeFolds(const Rope& rope, std::uint32_t tabSize) {
  constexpr std::int32_t kNone = INT32_MAX;
  std::vector<LineShape> shapes;
  shapes.reserve(rope.lenLines());
  std::vector<std::int32_t> bracketEnd;  // per line: the nearest closing line, or kNone
  std::vector<bool> colon;               // per line: ends in ':' before trailing white space
  bracketEnd.reserve(rope.lenLines());
  colon.reserve(rope.lenLines());
  IndentScanner scan(tabSize);
  // Unclosed openers per kind, as their line and whether they were the last one their line
  // left open: that one closing ends the fold of its line, and closes before any below it.
  struct Open {
    std::int32_t line;
    bool lastOfLine;
  };
  std::vector<Open> open[3];
  std::int32_t line = 0;
  char lastNonSpace = 0;
  const auto endLine = [&] {
    shapes.push_back(scan.take());
    bracketEnd.push_back(kNone);
    colon.push_back(lastNonSpace == ':');
    lastNonSpace = 0;
    for (auto& stack : open)
      if (!stack.empty() && stack.back().line == line) stack.back().lastOfLine = true;
  };
  rope.forEachChunk(0, rope.lenBytes(), [&](std::string_view chunk) {
    for (const char c : chunk) {
      if (c == '\n') {
        endLine();
        ++line;
        continue;
      }
      scan.feed(c);
      if (!isFoldSpace(c)) lastNonSpace = c;
      bool opening = false;
      const int kind = bracketKind(c, opening);
      if (kind < 0) continue;
      if (opening) {
        open[kind].push_back({line, false});
      } else if (!open[kind].empty()) {
        const Open top = open[kind].back();
        open[kind].pop_back();
        // A closer with nothing open is ignored; one that closes what an earlier line left
        // open last ends that line's fold here.
        if (top.lastOfLine && top.line < line)
          bracketEnd[top.line] = std::min(bracketEnd[top.line], line);
      }
    }
    return true;
  });
  endLine();
  std::vector<std::int32_t> indentEnd(shapes.size(), kNone);
  indentBlocks(shapes, 0, [&](std::int64_t start, std::int64_t end, std::int32_t, std::int32_t) {
    indentEnd[start] = static_cast<std::int32_t>(end);
  });
  std::vector<FoldRange> out;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::int32_t end = std::min(bracketEnd[i], colon[i] ? indentEnd[i] : kNone);
    if (end != kNone) out.push_back({static_cast<std::int32_t>(i), end});
  }
  return out;
}

std::optional<std::uint64_t> matchingBracket(const Rope& rope, std::uint64_t offset) {
  if (offset >= rope.lenChars()) return std::nullopt;
  const std::uint64_t at = rope.charToByte(offset);
  const std::string here = rope.sliceBytes(at, at + 1);
  bool opening = false;
  const int kind = bracketKind(here[0], opening);
  if (kind < 0) return std::nullopt;
  const char self = here[0];
  const char partner = "}{][)("[kind * 2 + (opening ? 0 : 1)];
  std::optional<std::uint64_t> found;
  std::uint64_t depth = 1;
  if (opening) {
    std::uint64_t chars = offset + 1;
    rope.forEachChunk(at + 1, rope.lenBytes(), [&](std::string_view chunk) {
      for (const char c : chunk) {
        if (c == self)
          ++depth;
        else if (c == partner && --depth == 0) {
          found = chars;
          return false;
        }
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }
      return true;
    });
  } else {
    std::uint64_t chars = offset;
    rope.forEachChunkBackward(0, at, [&](std::string_view chunk) {
      for (auto it = chunk.rbegin(); it != chunk.rend(); ++it) {
        const char c = *it;
        chars -= (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (c == self)
          ++depth;
        else if (c == partner && --depth == 0) {
          found = chars;
          return false;
        }
      }
      return true;
    });
  }
  return found;
}

std::vector<Guide> computeGuides(const Rope& rope, std::uint64_t firstLine, std::uint64_t lastLine,
                                 std::uint32_t tabSize) {
  const std::uint64_t lines = rope.lenLines();
  if (firstLine >= lines || lastLine < firstLine) return {};
  lastLine = std::min(lastLine, lines - 1);
  const auto shapeOf = [&](std::uint64_t l) { return lineShapes(rope, l, l, tabSize).front(); };
  struct Open {
    std::int64_t line;
    std::int32_t indent;
  };
  // The nearest non-blank line before (or after) `line` indented less than `below` columns:
  // the rope's summaries skip what starts at least that deep, so no walk line by line.
  const auto nonBlank = [&](bool before, std::uint64_t line,
                            std::uint32_t below) -> std::optional<Open> {
    std::int32_t indent = 0;
    const auto accept = [&](std::uint64_t l) {
      const LineShape shape = shapeOf(l);
      if (shape.blank || static_cast<std::uint32_t>(shape.indent) >= below) return false;
      indent = shape.indent;
      return true;
    };
    const auto found =
        before ? rope.findLineBefore(line, below, accept) : rope.findLineAfter(line, below, accept);
    if (!found) return std::nullopt;
    return Open{static_cast<std::int64_t>(*found), indent};
  };
  constexpr std::uint32_t kAny = UINT32_MAX;

  // The blocks open when firstLine is read: the last non-blank line above it, under it the
  // nearest line above that is less indented, and so on out to the margin.
  std::vector<Open> stack;
  if (auto top = nonBlank(true, firstLine, kAny)) {
    stack.push_back(*top);
    while (stack.back().indent > 0) {
      auto outer = nonBlank(true, static_cast<std::uint64_t>(stack.back().line),
                            static_cast<std::uint32_t>(stack.back().indent));
      if (!outer) break;
      stack.push_back(*outer);
    }
    std::reverse(stack.begin(), stack.end());
  }
  std::int64_t lastNonBlank = stack.empty() ? -1 : stack.back().line;

  std::vector<Guide> out;
  const auto emit = [&](const Open& open, std::int64_t end, std::size_t level) {
    if (end <= open.line) return;
    if (open.line + 1 <= static_cast<std::int64_t>(lastLine) &&
        end >= static_cast<std::int64_t>(firstLine))
      out.push_back({static_cast<std::int32_t>(open.line), static_cast<std::int32_t>(end + 1),
                     static_cast<std::int32_t>(level), open.indent});
  };
  const auto shapes = lineShapes(rope, firstLine, lastLine, tabSize);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].blank) continue;
    while (!stack.empty() && stack.back().indent >= shapes[i].indent) {
      const Open top = stack.back();
      stack.pop_back();
      emit(top, lastNonBlank, stack.size());
    }
    const auto line = static_cast<std::int64_t>(firstLine + i);
    stack.push_back({line, shapes[i].indent});
    lastNonBlank = line;
  }
  // Blocks still open below the view end before the next line at most as indented as they
  // are, at the last non-blank line above it.
  while (!stack.empty()) {
    const Open top = stack.back();
    stack.pop_back();
    const auto closing = nonBlank(false, lastLine, static_cast<std::uint32_t>(top.indent) + 1);
    const auto last =
        nonBlank(true, closing ? static_cast<std::uint64_t>(closing->line) : lines, kAny);
    emit(top, last ? std::max(last->line, lastNonBlank) : lastNonBlank, stack.size());
  }
  std::sort(out.begin(), out.end(), [](const Guide& a, const Guide& b) {
    return a.startLine != b.startLine ? a.startLine < b.startLine : a.indentLevel < b.indentLevel;
  });
  return out;
}

std::vector<std::string> extractWords(const Rope& rope) {
  // The words are kept in a deque, which never moves them, so the set of those seen holds views
  // into it: a word met again costs a lookup, not a string and a node made and thrown away.
  std::deque<std::string> kept;
  std::unordered_set<std::string_view> seen;
  std::string word;
  bool dash = false;  // a '-' waits for the next byte
  const auto flush = [&] {
    if (word.size() >= 2 && word.size() <= 64 &&
        !std::isdigit(static_cast<unsigned char>(word[0])) && !seen.contains(word))
      seen.insert(kept.emplace_back(word));
    word.clear();
  };
  rope.forEachChunk(0, rope.lenBytes(), [&](std::string_view chunk) {
    for (const char c : chunk) {
      const auto b = static_cast<unsigned char>(c);
      if (isWordByte(b)) {
        if (dash) word += '-';
        dash = false;
        word += c;
      } else if (c == '-' && !word.empty() && !dash) {
        dash = true;
      } else {
        dash = false;
        flush();
      }
    }
    return true;
  });
  flush();
  seen.clear();
  return {std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end())};
}

}  // namespace quor::rope
