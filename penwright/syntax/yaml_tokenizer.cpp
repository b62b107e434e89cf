// YAML, one line at a time: keys, quoted strings, numbers and literals, comments, list bullets,
// tags, anchors and aliases, document markers, block scalar headers and flow collections. A
// line inside a block scalar is read like any other line: the tokenizer keeps no state.

#include "penwright/syntax/syntax_token.h"
#include "penwright/syntax/tokenizer_support.h"

namespace tw::penwright {

namespace yaml_tokens {

using namespace syntax_detail;

bool isYamlLiteral(QStringView w) {
  static const char16_t* const words[] = {u"true",  u"True", u"TRUE", u"false", u"False",
                                          u"FALSE", u"null", u"Null", u"NULL",  u"~"};
  for (const char16_t* word : words)
    if (w == QStringView(word)) return true;
  return false;
}

bool isYamlNumber(QStringView w) {
  if (w.isEmpty()) return false;
  int i = 0;
  const int n = static_cast<int>(w.size());
  if (w[0] == u'+' || w[0] == u'-') ++i;
  if (i >= n) return false;
  const QStringView rest = w.mid(i);
  static const char16_t* const special[] = {u".inf", u".Inf", u".INF"};
  for (const char16_t* s : special)
    if (rest == QStringView(s)) return true;
  if (i == 0 && (w == u".nan" || w == u".NaN" || w == u".NAN")) return true;
  if (rest.size() > 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'o')) {
    for (int j = 2; j < rest.size(); ++j) {
      const QChar c = rest[j];
      const bool ok = rest[1] == u'x' ? isHexDigit(c) : (c >= u'0' && c <= u'7');
      if (!ok && c != u'_') return false;
    }
    return true;
  }
  return decimalEnd(w, i, true) == n;
}

bool spaceOrEnd(QStringView s, int i) { return i >= s.size() || isSpace(s[i]); }

class YamlLine {
 public:
  explicit YamlLine(QStringView s) : s_(s), n_(static_cast<int>(s.size())) {}

  SyntaxTokens run() {
    int i = skipSpaces(0);
    if (i == 0 && n_ >= 3 && (s_.left(3) == u"---" || s_.left(3) == u"...") && spaceOrEnd(s_, 3)) {
      addToken(out_, 0, 3, scope::meta);
      i = skipSpaces(3);
    } else if (i == 0 && n_ > 0 && s_[0] == u'%') {
      addToken(out_, 0, commentStart(0), scope::meta);
      i = commentStart(0);
    }
    block(i);
    return std::move(out_);
  }

 private:
  int skipSpaces(int i) const {
    while (i < n_ && isSpace(s_[i])) ++i;
    return i;
  }
  // Where a comment starts at or after i ("#" at the start or after white space), else n.
  int commentStart(int i) const {
    for (; i < n_; ++i)
      if (s_[i] == u'#' && (i == 0 || isSpace(s_[i - 1]))) return i;
    return n_;
  }
  bool comment(int i) {
    if (i < n_ && s_[i] == u'#' && (i == 0 || isSpace(s_[i - 1]))) {
      addToken(out_, i, n_, scope::comment);
      return true;
    }
    return false;
  }

  // Block context: bullets, then one node, a key's value after it.
  void block(int i) {
    while (i < n_) {
      if (comment(i)) return;
      if ((s_[i] == u'-' || s_[i] == u'?') && spaceOrEnd(s_, i + 1)) {
        addToken(out_, i, i + 1, s_[i] == u'-' ? scope::bullet : scope::meta);
        i = skipSpaces(i + 1);
        continue;
      }
      const int end = node(i, false);
      if (end <= i) return;
      i = skipSpaces(end);
      if (i < n_ && s_[i] == u':' && spaceOrEnd(s_, i + 1)) i = skipSpaces(i + 1);
    }
  }

  // Node properties: a tag and an anchor, in either order.
  int properties(int i) {
    while (i < n_ && (s_[i] == u'!' || s_[i] == u'&')) {
      int j = i + 1;
      const bool flowStop = flowDepth_ > 0;
      while (j < n_ && !isSpace(s_[j]) &&
             !(flowStop && (s_[j] == u',' || s_[j] == u']' || s_[j] == u'}')))
        ++j;
      addToken(out_, i, j, s_[i] == u'!' ? scope::type : scope::variable);
      i = skipSpaces(j);
    }
    return i;
  }

  // One node from i; its end. A scalar followed by ": " is a key.
  int node(int i, bool inFlow) {
    i = properties(i);
    if (i >= n_) return i;
    const QChar c = s_[i];
    if (c == u'#') return i;
    if (c == u'*') {
      int j = i + 1;
      while (j < n_ && !isSpace(s_[j]) &&
             !(inFlow && (s_[j] == u',' || s_[j] == u']' || s_[j] == u'}')))
        ++j;
      addToken(out_, i, j, scope::variable);
      return j;
    }
    if (c == u'"' || c == u'\'') {
      const int end = quotedEnd(s_, i, c == u'"', c == u'\'');
      addToken(out_, i, end, isKeyAfter(end) ? scope::attr : scope::string);
      return end;
    }
    if (c == u'[' || c == u'{') return flow(i);
    if (!inFlow && (c == u'|' || c == u'>')) {
      const int end = blockScalarHeader(i);
      if (end > i) {
        addToken(out_, i, end, scope::meta);
        return end;
      }
    }
    return plain(i, inFlow);
  }

  // "|" or ">" with an optional indentation digit and chomping sign, then nothing but a
  // comment: its end, or i when the text is a plain scalar after all.
  int blockScalarHeader(int i) const {
    int j = i + 1;
    for (int k = 0; k < 2 && j < n_; ++k)
      if ((s_[j] >= u'1' && s_[j] <= u'9') || s_[j] == u'+' || s_[j] == u'-') ++j;
    const int after = skipSpaces(j);
    if (after < n_ && !(s_[after] == u'#' && after > j)) return i;
    return j;
  }

  bool isKeyAfter(int end) const {
    const int j = skipSpaces(end);
    if (j >= n_ || s_[j] != u':') return false;
    // In flow context "a:b" is no key, but "\"a\":b" is: JSON-like keys.
    return spaceOrEnd(s_, j + 1) || flowDepth_ > 0;
  }

  // A plain scalar: up to ": ", " #", the line's end, or in flow , [ ] { }.
  int plain(int i, bool inFlow) {
    int j = i;
    int last = i;  // past the last non-space character
    while (j < n_) {
      const QChar c = s_[j];
      if (c == u':' && (spaceOrEnd(s_, j + 1) ||
                        (inFlow && QStringView(u",[]{}").contains(j + 1 < n_ ? s_[j + 1] : u' '))))
        break;
      if (c == u'#' && j > i && isSpace(s_[j - 1])) break;
      if (inFlow && (c == u',' || c == u'[' || c == u']' || c == u'{' || c == u'}')) break;
      ++j;
      if (!isSpace(c)) last = j;
    }
    if (last == i) return j;
    const QStringView word = s_.mid(i, last - i);
    if (j < n_ && s_[j] == u':' && !(inFlow && word.isEmpty()))
      addToken(out_, i, last, scope::attr);
    else if (isYamlLiteral(word))
      addToken(out_, i, last, scope::literal);
    else if (isYamlNumber(word))
      addToken(out_, i, last, scope::number);
    return j;
  }

  // A flow collection from its opening bracket; its end (the line's end when unclosed).
  int flow(int i) {
    ++flowDepth_;
    int j = i + 1;
    while (j < n_) {
      j = skipSpaces(j);
      if (j >= n_) break;
      const QChar c = s_[j];
      if (c == u']' || c == u'}') {
        ++j;
        break;
      }
      if (c == u',' || c == u'?') {
        ++j;
        continue;
      }
      if (c == u':') {
        ++j;
        continue;
      }
      if (c == u'#' && isSpace(s_[j - 1])) {
        comment(j);
        j = n_;
        break;
      }
      const int end = node(j, true);
      j = end > j ? end : j + 1;
    }
    --flowDepth_;
    return j;
  }

  QStringView s_;
  int n_;
  int flowDepth_ = 0;
  SyntaxTokens out_;
};

}  // namespace yaml_tokens

SyntaxTokens tokenizeYamlLine(QStringView line) { return yaml_tokens::YamlLine(line).run(); }

}  // namespace tw::penwright
