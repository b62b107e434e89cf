// JavaScript, one line at a time: comments, strings, template literals with their "${…}"
// substitutions (tokenized as code), numbers, regular-expression literals, keywords, literals,
// built-ins, and the names after function, class and extends. A block comment or template
// literal left open runs to the line's end; the next line starts fresh.

#include <QSet>

#include "penwright/syntax/syntax_token.h"
#include "penwright/syntax/tokenizer_support.h"

namespace tw::penwright {

namespace js_tokens {

using namespace syntax_detail;

// Contextual words such as get, of and from are included, so word() colours them as keywords
// unless one of its earlier tests matches. this and super are absent because they have a scope of
// their own.
const QSet<QString>& keywords() {
  static const QSet<QString> set = {
      "async",    "await",   "break",    "case",   "catch", "class",  "const",   "continue",
      "debugger", "default", "delete",   "do",     "else",  "export", "extends", "finally",
      "for",      "from",    "function", "get",    "if",    "import", "in",      "instanceof",
      "let",      "new",     "of",       "return", "set",   "static", "switch",  "throw",
      "try",      "typeof",  "var",      "void",   "while", "with",   "yield",   "as"};
  return set;
}

const QSet<QString>& literals() {
  static const QSet<QString> set = {"true", "false", "null", "undefined", "NaN", "Infinity"};
  return set;
}

const QSet<QString>& builtIns() {
  static const QSet<QString> set = {"Array",      "ArrayBuffer",
                                    "BigInt",     "Boolean",
                                    "console",    "Date",
                                    "decodeURI",  "decodeURIComponent",
                                    "encodeURI",  "encodeURIComponent",
                                    "Error",      "eval",
                                    "globalThis", "isFinite",
                                    "isNaN",      "JSON",
                                    "Map",        "Math",
                                    "module",     "Number",
                                    "Object",     "parseFloat",
                                    "parseInt",   "Promise",
                                    "Proxy",      "Reflect",
                                    "RegExp",     "require",
                                    "Set",        "String",
                                    "Symbol",     "TypeError",
                                    "WeakMap",    "WeakSet",
                                    "exports",    "arguments"};
  return set;
}

// Scans one line. code() walks the characters and calls helpers that return the index to go on
// from, while operand_, afterDot_ and pendingTitle_ carry context from one token to the next. The
// view is no copy, so the text must outlive the object, and run() moves the tokens out, so an
// object serves for one run.
class JsLine {
 public:
  explicit JsLine(QStringView s) : s_(s), n_(static_cast<int>(s.size())) {}

  SyntaxTokens run() {
    code(0, false);
    return std::move(out_);
  }

 private:
  // Code from i; inside a substitution it stops after the "}" that closes it. Returns the end.
  int code(int i, bool inSubst) {
    int depth = 0;
    while (i < n_) {
      const QChar c = s_[i];
      if (isSpace(c)) {
        ++i;
        continue;
      }
      if (c == u'/' && i + 1 < n_ && s_[i + 1] == u'/') {
        addToken(out_, i, n_, scope::comment);
        return n_;
      }
      if (c == u'/' && i + 1 < n_ && s_[i + 1] == u'*') {
        const int close = static_cast<int>(s_.indexOf(u"*/", i + 2));
        const int end = close < 0 ? n_ : close + 2;
        addToken(out_, i, end, scope::comment);
        i = end;
        continue;
      }
      if (c == u'"' || c == u'\'') {
        const int end = quotedEnd(s_, i, true, false);
        addToken(out_, i, end, scope::string);
        i = end;
        operand_ = true;
        continue;
      }
      if (c == u'`') {
        i = templateLiteral(i);
        operand_ = true;
        continue;
      }
      // "a / b" divides because a was a value, while "= /b/" opens a regular expression. When
      // regexEnd() returns i, the slash falls through to the punctuation below.
      if (c == u'/' && !operand_) {
        const int end = regexEnd(i);
        if (end > i) {
          addToken(out_, i, end, scope::regexp);
          i = end;
          operand_ = true;
          continue;
        }
      }
      if (isDigit(c) || (c == u'.' && i + 1 < n_ && isDigit(s_[i + 1]))) {
        const int end = numberEnd(i);
        addToken(out_, i, end, scope::number);
        i = end;
        operand_ = true;
        continue;
      }
      if (isIdentStart(c)) {
        i = word(i);
        continue;
      }
      // Braces in strings, comments and regular expressions were consumed above and do not count.
      // In "${ {a:1}.a }" the inner pair takes depth to 1 and back to 0; the next "}" returns its
      // own index, and the caller colours it.
      if (inSubst) {
        if (c == u'{') ++depth;
        if (c == u'}' && depth-- == 0) return i;
      }
      // "." before a name makes it a property; "..." spreads.
      afterDot_ = c == u'.' && !(i + 2 < n_ && s_[i + 1] == u'.' && s_[i + 2] == u'.');
      // Skips two dots of "..." and the ++i below skips the third; afterDot_ is false, so the
      // spread name is coloured by the ordinary rules.
      if (c == u'.' && !afterDot_) i += 2;
      operand_ = c == u')' || c == u']' || c == u'}';
      ++i;
      continue;
    }
    return n_;
  }

  // Colours the name at i and returns its end. The first matching test wins, so "x.class" is a
  // property and "function get" a title although both words are keywords. A name without a match
  // gets no token and paints plain.
  int word(int i) {
    int j = i + 1;
    while (j < n_ && isIdentPart(s_[j])) ++j;
    const QStringView w = s_.mid(i, j - i);
    const QString key = w.toString();
    const bool dot = afterDot_;
    afterDot_ = false;
    const char* scope = nullptr;
    if (dot) {
      scope = scope::property;
    } else if (pendingTitle_) {
      scope = pendingTitle_;
    } else if (literals().contains(key)) {
      scope = scope::literal;
    } else if (w == u"this" || w == u"super") {
      scope = scope::variableLanguage;
    } else if (keywords().contains(key)) {
      scope = scope::keyword;
    } else if (builtIns().contains(key)) {
      scope = scope::builtIn;
    }
    pendingTitle_ = nullptr;
    if (!dot && (w == u"function" || w == u"class" || w == u"extends")) {
      pendingTitle_ = w == u"function" ? scope::titleFunction : scope::titleClass;
      // "function*" names a generator.
      int k = j;
      while (k < n_ && (isSpace(s_[k]) || s_[k] == u'*')) ++k;
      // A title stays pending only when a name follows; otherwise the anonymous "function (x)"
      // would colour x as the function's name.
      if (k >= n_ || !isIdentStart(s_[k])) pendingTitle_ = nullptr;
    }
    if (scope) addToken(out_, i, j, scope);
    // After a keyword (return, typeof, …) a "/" starts a regular expression.
    operand_ = scope != scope::keyword;
    return j;
  }

  // Prefixed numbers share one loop of hex digits and underscores: for "0xFFn" j runs from 2 to 4,
  // then past the BigInt suffix to 5.
  int numberEnd(int i) const {
    if (s_[i] == u'0' && i + 1 < n_) {
      const QChar x = s_[i + 1].toLower();
      if (x == u'x' || x == u'o' || x == u'b') {
        int j = i + 2;
        while (j < n_ && (isHexDigit(s_[j]) || s_[j] == u'_')) ++j;
        if (j < n_ && s_[j] == u'n') ++j;
        return j;
      }
    }
    int j = decimalEnd(s_, i, true);
    if (j == i) j = i + 1;
    if (j < n_ && s_[j] == u'n') ++j;  // BigInt
    return j;
  }

  // A regular-expression literal at the "/" at i: its end past the flags, or i when the line
  // holds no closing "/" (then the "/" divides).
  int regexEnd(int i) const {
    // Inside brackets a slash is ordinary: "/[/]/g" ends at 6, past the flag, not at the slash at
    // 2.
    bool inClass = false;
    for (int j = i + 1; j < n_; ++j) {
      const QChar c = s_[j];
      if (c == u'\\') {
        ++j;
      } else if (c == u'[') {
        inClass = true;
      } else if (c == u']') {
        inClass = false;
      } else if (c == u'/' && !inClass) {
        if (j == i + 1) return i;  // "//" is a comment, handled before
        int k = j + 1;
        while (k < n_ && s_[k].isLetter()) ++k;
        return k;
      }
    }
    return i;
  }

  // A template literal from its backquote: string parts, and "${" … "}" as substitutions whose
  // insides are code. Returns its end.
  int templateLiteral(int i) {
    int partStart = i;
    int j = i + 1;
    while (j < n_) {
      const QChar c = s_[j];
      if (c == u'\\') {
        j += 2;
        continue;
      }
      if (c == u'`') {
        addToken(out_, partStart, j + 1, scope::string);
        return j + 1;
      }
      if (c == u'$' && j + 1 < n_ && s_[j + 1] == u'{') {
        // For a${b}c in backquotes, the first one at 0, the tokens are a string from 0 to 2, "${"
        // from 2 to 4, "}" from 5 to 6 and a string from 6 to 8. addToken() drops empty runs, so
        // adjacent substitutions have no string between them.
        addToken(out_, partStart, j, scope::string);
        addToken(out_, j, j + 2, scope::subst);
        const bool operand = operand_;
        operand_ = false;
        // code() may meet another template literal and come back here; each level has its own
        // depth, partStart and j. operand_ was cleared so that a slash right after "${" can open a
        // regular expression.
        const int close = code(j + 2, true);
        operand_ = operand;
        if (close >= n_) return n_;
        addToken(out_, close, close + 1, scope::subst);
        j = close + 1;
        partStart = j;
        continue;
      }
      ++j;
    }
    addToken(out_, partStart, n_, scope::string);
    return n_;
  }

  QStringView s_;
  int n_;
  bool operand_ = false;  // the last token was a value: "/" divides
  bool afterDot_ = false;
  const char* pendingTitle_ = nullptr;
  SyntaxTokens out_;
};

}  // namespace js_tokens

SyntaxTokens tokenizeJavaScriptLine(QStringView line) { return js_tokens::JsLine(line).run(); }

// plain breaks out of the switch to a tokenizer that returns no tokens, so its result can be
// called like the others.
LineTokenizer tokenizerFor(SyntaxLanguage language) {
  switch (language) {
    case SyntaxLanguage::yaml:
      return tokenizeYamlLine;
    case SyntaxLanguage::javaScript:
      return tokenizeJavaScriptLine;
    case SyntaxLanguage::json:
      return tokenizeJsonLine;
    case SyntaxLanguage::plain:
      break;
  }
  return [](QStringView) { return SyntaxTokens{}; };
}

}  // namespace tw::penwright
