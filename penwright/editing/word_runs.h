// Word runs for word steps and word deletion: a run is one or more word characters (the one
// class completion and double-click use too), or one or more characters that are neither word
// characters nor white space. Text outside the BMP is never a word character. Indexes are UTF-16.
#pragma once

#include <QString>
#include <QStringView>

#include "penwright/completion/word_chars.h"

namespace tw::penwright::words {

enum class Kind { word, other, blank };

inline Kind kindOf(QChar c) {
  if (c.isSpace()) return Kind::blank;
  if (!c.isSurrogate() && isWordChar(c)) return Kind::word;
  return Kind::other;
}

// The end of the run of one kind starting at `from`.
inline int runEnd(QStringView t, int from) {
  if (from >= t.size()) return from;
  const Kind k = kindOf(t[from]);
  int i = from + 1;
  while (i < t.size() && kindOf(t[i]) == k) ++i;
  return i;
}

// The start of the last non-blank run before `end`, white space after it skipped; -1 when only
// white space (or nothing) comes before `end`.
inline int lastRunStart(QStringView t, int end) {
  int i = end;
  while (i > 0 && t[i - 1].isSpace()) --i;
  if (i == 0) return -1;
  const Kind k = kindOf(t[i - 1]);
  while (i > 0 && kindOf(t[i - 1]) == k) --i;
  return i;
}

// The end of leading white space and the non-blank run after it, from `from`; -1 without a run.
inline int firstRunEnd(QStringView t, int from) {
  int i = from;
  while (i < t.size() && t[i].isSpace()) ++i;
  if (i == t.size()) return -1;
  return runEnd(t, i);
}

}  // namespace tw::penwright::words
