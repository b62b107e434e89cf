// Small helpers the line tokenizers share.
#pragma once

#include <QStringView>

#include "penwright/syntax/syntax_token.h"

namespace tw::penwright::syntax_detail {

inline bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\f'; }
inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool isHexDigit(QChar c) {
  return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
inline bool isIdentStart(QChar c) {
  return c.isLetter() || c == u'_' || c == u'$' || c.isHighSurrogate();
}
inline bool isIdentPart(QChar c) { return isIdentStart(c) || c.isDigit() || c.isLowSurrogate(); }

inline void addToken(SyntaxTokens& out, int start, int end, const char* scope) {
  if (end > start) out.push_back({start, end - start, scope});
}

// The end of a quoted run that starts at `open` (the quote itself): past the closing quote, or
// the line's end when it is unterminated. Backslash escapes when `backslash`; a doubled quote
// stands for one when `doubled` (YAML single quotes).
inline int quotedEnd(QStringView s, int open, bool backslash, bool doubled) {
  const QChar q = s[open];
  int i = open + 1;
  while (i < s.size()) {
    const QChar c = s[i];
    if (backslash && c == u'\\') {
      i += 2;
      continue;
    }
    if (c == q) {
      if (doubled && i + 1 < s.size() && s[i + 1] == q) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return static_cast<int>(s.size());
}

// A JSON or JavaScript style decimal number at i (digits, fraction, exponent); its end, or i.
inline int decimalEnd(QStringView s, int i, bool separators) {
  const int n = static_cast<int>(s.size());
  const auto digits = [&](int j) {
    const int from = j;
    while (j < n && (isDigit(s[j]) || (separators && s[j] == u'_' && j > from))) ++j;
    return j;
  };
  int j = digits(i);
  const bool intPart = j > i;
  if (j < n && s[j] == u'.') {
    const int f = digits(j + 1);
    if (!intPart && f == j + 1) return i;  // a lone "."
    j = f;
  } else if (!intPart) {
    return i;
  }
  if (j < n && (s[j] == u'e' || s[j] == u'E')) {
    int k = j + 1;
    if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
    const int e = digits(k);
    if (e > k) j = e;
  }
  return j;
}

}  // namespace tw::penwright::syntax_detail
