// Where folds are. A line starts a fold when it leaves a bracket open ("{" "}", "[" "]", "(" ")"
// counted kind by kind): the fold ends on the first later line that closes one of them. A line
// whose text, trailing white space removed, ends in ":" also starts an indentation fold over the
// more-indented lines after it (blank lines inside count, trailing ones do not). With both, the
// nearer end wins. The native library computes the same folds for whole documents (see
// quor_api's computeFolds); tests hold both to one table.
//
// White space here is ' ', '\t', '\r', '\v' and '\f' on both sides, so the two never disagree
// on a blank line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tw::penwright {

// Indentation width in columns: a space adds 1, a tab moves to the next multiple of tabSize
// (adds 1 when tabSize <= 0); anything else ends the count.
int leadingIndentColumns(QStringView text, int tabSize);
bool isBlankLine(QStringView text);
bool endsWithColon(QStringView text);

// Reads the lines from one on, in chunks of 16, 32, … up to 1024 lines: a scan that stops early
// reads little, a long one makes few calls.
class FoldLineReader {
 public:
  using Range = std::function<QStringList(int first, int end)>;  // end exclusive
  FoldLineReader(Range range, int lineCount, int first);
  // The next line's text, or none past the last line.
  const QString* next();
  int index() const { return index_ - 1; }  // of the line next() returned last
  int chunksRead() const { return chunks_; }

 private:
  Range range_;
  int lineCount_;
  int index_;
  int chunkSize_ = 16;
  int chunkStart_ = 0;
  QStringList chunk_;
  int chunks_ = 0;
};

struct FoldSource {
  FoldLineReader::Range range;
  int lineCount = 0;
  int tabSize = 1;
};

std::optional<int> bracketFoldEnd(int line, const QString& text, const FoldSource& source);
std::optional<int> indentFoldEnd(int line, const QString& text, const FoldSource& source);
// The end line of the fold that starts at `line`, or none.
std::optional<int> foldEndForLine(int line, const QString& text, const FoldSource& source);

// Every fold of a whole text as (start, end) pairs by start line: what the native library
// answers for the same lines. For tests and benchmarks; the editor asks line by line.
std::vector<std::pair<int, int>> foldsOfLines(const QStringList& lines, int tabSize);

}  // namespace tw::penwright
