// JSON, one line at a time: keys (a string followed by ":"), strings, numbers, true, false and
// null. Comments, which some JSON files carry, are shown as comments; a "/*" left open runs to
// the line's end.

#include "penwright/syntax/syntax_token.h"
#include "penwright/syntax/tokenizer_support.h"

namespace tw::penwright {

SyntaxTokens tokenizeJsonLine(QStringView s) {
  using namespace syntax_detail;
  SyntaxTokens out;
  const int n = static_cast<int>(s.size());
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == u'"') {
      const int end = quotedEnd(s, i, true, false);
      int j = end;
      while (j < n && isSpace(s[j])) ++j;
      addToken(out, i, end, j < n && s[j] == u':' ? scope::attr : scope::string);
      i = end;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
      addToken(out, i, n, scope::comment);
      i = n;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const int close = static_cast<int>(s.indexOf(u"*/", i + 2));
      const int end = close < 0 ? n : close + 2;
      addToken(out, i, end, scope::comment);
      i = end;
    } else if (c == u'-' || isDigit(c)) {
      const int from = c == u'-' ? i + 1 : i;
      const int end = decimalEnd(s, from, false);
      if (end > from) addToken(out, i, end, scope::number);
      i = std::max(end, i + 1);
    } else if (c.isLetter()) {
      int j = i;
      while (j < n && s[j].isLetterOrNumber()) ++j;
      const QStringView w = s.mid(i, j - i);
      if (w == u"true" || w == u"false" || w == u"null") addToken(out, i, j, scope::literal);
      i = j;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace tw::penwright
