/*
 * Works out where the fold starting at a given line ends, from text alone and without keeping
 * state between calls. foldEndForLine combines two rules: a bracket left open on the header, and
 * deeper indentation below a header ending in a colon. Both read the following lines through
 * FoldLineReader, which fetches them in growing chunks, so a nearby end costs little.
 */
#include "penwright/folding/fold_rules.h"

#include <algorithm>
#include <array>

namespace tw::penwright {

namespace {

bool isFoldSpace(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// 0, 1, 2 for {}, [], (); -1 for anything else.
int foldBracketKind(QChar c, bool& opening) {
  switch (c.unicode()) {
    case u'{':
    case u'[':
    case u'(':
      opening = true;
      break;
    case u'}':
    case u']':
    case u')':
      opening = false;
      break;
    default:
      // opening is left unset here, so callers must skip a negative kind before using it or
      // indexing with it.
      return -1;
  }
  const char16_t u = c.unicode();
  return u == u'{' || u == u'}' ? 0 : u == u'[' || u == u']' ? 1 : 2;
}

}  // namespace

int leadingIndentColumns(QStringView text, int tabSize) {
  int column = 0;
  for (const QChar c : text) {
    if (c == u' ')
      ++column;
    else if (c == u'\t')
      column = tabSize > 0 ? column + tabSize - column % tabSize : column + 1;
    else
      break;
  }
  return column;
}

// Empty text counts as blank.
bool isBlankLine(QStringView text) { return std::all_of(text.begin(), text.end(), isFoldSpace); }

bool endsWithColon(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && isFoldSpace(text[end - 1])) --end;
  return end > 0 && text[end - 1] == u':';
}

FoldLineReader::FoldLineReader(Range range, int lineCount, int first)
    : range_(std::move(range)), lineCount_(lineCount), index_(first), chunkStart_(first) {}

const QString* FoldLineReader::next() {
  if (index_ >= lineCount_) return nullptr;
  if (index_ >= chunkStart_ + chunk_.size()) {
    chunkStart_ = index_;
    chunk_ = range_(index_, std::min(index_ + chunkSize_, lineCount_));
    // Doubling stops at 1024 lines, which limits how much is read beyond the line that ends a
    // fold.
    chunkSize_ = std::min(chunkSize_ * 2, 1024);
    ++chunks_;
    // An empty chunk ends the reading even if lineCount_ promised more lines.
    if (chunk_.isEmpty()) return nullptr;
  }
  // The pointer leads into the current chunk, so it holds only until a later call loads the next
  // one.
  return &chunk_[index_++ - chunkStart_];
}

std::optional<int> bracketFoldEnd(int line, const QString& text, const FoldSource& source) {
  std::array<int, 3> opened{};
  for (const QChar c : text) {
    bool opening = false;
    const int k = foldBracketKind(c, opening);
    if (k < 0) continue;
    if (opening)
      ++opened[k];
    else if (opened[k] > 0)
      --opened[k];
  }
  if (opened == std::array<int, 3>{}) return std::nullopt;
  // Later lines: their own openers are inner; the first closer that finds no inner opener of a
  // kind left open on the header ends the fold.
  std::array<int, 3> inner{};
  FoldLineReader reader(source.range, source.lineCount, line + 1);
  while (const QString* t = reader.next()) {
    for (const QChar c : *t) {
      bool opening = false;
      const int k = foldBracketKind(c, opening);
      if (k < 0) continue;
      if (opening)
        ++inner[k];
      else if (inner[k] > 0)
        --inner[k];
      else if (opened[k] > 0)
        return reader.index();
    }
  }
  // A bracket that is never closed makes no fold.
  return std::nullopt;
}

std::optional<int> indentFoldEnd(int line, const QString& text, const FoldSource& source) {
  const int indent = leadingIndentColumns(text, source.tabSize);
  int end = line;
  FoldLineReader reader(source.range, source.lineCount, line + 1);
  while (const QString* t = reader.next()) {
    // Blank lines neither end the block nor move its end; only a later, deeper line does.
    if (isBlankLine(*t)) continue;
    if (leadingIndentColumns(*t, source.tabSize) <= indent) break;
    end = reader.index();
  }
  return end > line ? std::optional<int>(end) : std::nullopt;
}

std::optional<int> foldEndForLine(int line, const QString& text, const FoldSource& source) {
  const auto bracket = bracketFoldEnd(line, text, source);
  const auto indent =
      endsWithColon(text) ? indentFoldEnd(line, text, source) : std::optional<int>();
  // The nearer end wins: with 9 and 14 the fold ends at 9.
  if (bracket && indent) return std::min(*bracket, *indent);
  return bracket ? bracket : indent;
}

std::vector<std::pair<int, int>> foldsOfLines(const QStringList& lines, int tabSize) {
  const int count = static_cast<int>(lines.size());
  const FoldSource source{[&](int first, int end) { return lines.mid(first, end - first); }, count,
                          tabSize};
  std::vector<std::pair<int, int>> out;
  // Each line is tested on its own, so nested folds all appear, in order of their header lines.
  for (int i = 0; i < count; ++i)
    if (const auto end = foldEndForLine(i, lines[i], source)) out.emplace_back(i, *end);
  return out;
}

}  // namespace tw::penwright
