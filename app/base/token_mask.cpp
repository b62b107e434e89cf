/*
 * Finds credentials by their shape in one pass from left to right and writes a mask in their
 * place. Both maskers look for matches where a word starts, and `from` marks the end of the text
 * already dealt with. On a match they append the text up to the secret part, then the mask, and
 * move `from` past the value. A rejected candidate is copied later with the text around it.
 */
#include "base/token_mask.h"

namespace tw {
namespace {

// ASCII only, whatever the locale: a byte of a multi-byte character is never part of a word.
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool alnum(char c) { return lower(c) || upper(c) || digit(c); }
bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char folded(char c) { return upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool wordChar(char c) { return alnum(c) || c == '_'; }
bool tokenChar(char c) { return wordChar(c) || c == '-'; }
bool authChar(char c) {
  return alnum(c) || c == '.' || c == '_' || c == '~' || c == '+' || c == '/' || c == '=' ||
         c == '-';
}
bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An escaped character right before: "%22" of a URL or form, "\u0022" or "\x22" of a quoted
// text. Its last digits are word characters, but the word starts after them.
bool afterEscape(std::string_view text, std::size_t at) {
  // The test of `at` comes first, so looking back never leaves the text. In "%22twa_x" the word
  // starts at 3, although the "2" before it is a word character.
  if (at >= 3 && text[at - 3] == '%' && hex(text[at - 2]) && hex(text[at - 1])) return true;
  if (at >= 4 && text[at - 4] == '\\' && text[at - 3] == 'x' && hex(text[at - 2]) &&
      hex(text[at - 1]))
    return true;
  return at >= 6 && text[at - 6] == '\\' && text[at - 5] == 'u' && hex(text[at - 4]) &&
         hex(text[at - 3]) && hex(text[at - 2]) && hex(text[at - 1]);
}

bool startsWord(std::string_view text, std::size_t at) {
  // "-" is no word character, so "x-twa_1" has a word start at "t", while in "xtwa_1" that "t"
  // starts none.
  return at == 0 || !wordChar(text[at - 1]) || afterEscape(text, at);
}

std::size_t runOf(std::string_view text, std::size_t from, bool (*member)(char)) {
  std::size_t end = from;
  while (end < text.size() && member(text[end])) ++end;
  return end - from;
}

// The length of the gateway token's prefix at `at` whose body is masked, or 0.
std::size_t tokenPrefix(std::string_view text, std::size_t at, std::size_t& body) {
  const std::string_view rest = text.substr(at);
  // More than 4 characters must be left, so a bare "twa_" is no token.
  if (rest.size() > 4 && rest.substr(0, 2) == "tw" &&
      (rest[2] == 'a' || rest[2] == 'r' || rest[2] == 'd') && rest[3] == '_') {
    body = runOf(text, at + 4, tokenChar);
    if (body >= 1) return 4;
  }
  if (rest.size() > 3 && (rest[0] == 'a' || rest[0] == 'r') && rest[1] == 't' && rest[2] == '_') {
    body = runOf(text, at + 3, tokenChar);
    // The longer minimum lets names such as "at_home" stay. `body` keeps the short count even
    // then, so it means nothing when 0 is returned.
    if (body >= 16) return 3;
  }
  return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Only `a` is folded, so `b` must be lower-case already.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != b[i]) return false;
  return true;
}

bool tokenLike(std::string_view value) {
  bool anyLower = false, anyUpper = false;
  for (char c : value) {
    // "abc1" and "abC" count, "settings" doesn't; ".", "-", "_" and "~" decide nothing.
    if (digit(c) || c == '+' || c == '/' || c == '=') return true;
    anyLower = anyLower || lower(c);
    anyUpper = anyUpper || upper(c);
  }
  return anyLower && anyUpper;
}

}  // namespace

std::string maskGatewayTokens(std::string_view text, std::string_view mask) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] != 't' && text[i] != 'a' && text[i] != 'r') || !startsWord(text, i)) continue;
    std::size_t body = 0;
    const std::size_t prefix = tokenPrefix(text, i, body);
    if (!prefix) continue;
    out.append(text.substr(from, i + prefix - from));
    out.append(mask);
    from = i + prefix + body;
    // The loop's ++i then lands on `from`. In "x twa_abc y" the match at 2 has prefix 4 and body
    // 3, so `from` is 9 and `i` is 8.
    i = from - 1;
  }
  // A match moves `from` past at least the prefix, so 0 means nothing was masked.
  if (from == 0) return std::string(text);
  out.append(text.substr(from));
  return out;
}

std::string maskAuthValues(std::string_view text, std::string_view mask, bool tokenLikeOnly) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!startsWord(text, i)) continue;
    std::size_t scheme = 0;
    if (equalsIgnoringCase(text.substr(i, 6), "bearer"))
      scheme = 6;
    else if (equalsIgnoringCase(text.substr(i, 5), "basic"))
      scheme = 5;
    if (!scheme) continue;
    std::size_t gap = i + scheme;
    // Spaces, or a space escaped in a URL or a form ("%20", "+").
    for (;;) {
      if (gap < text.size() && (space(text[gap]) || text[gap] == '+'))
        ++gap;
      else if (text.substr(gap, 3) == "%20")
        gap += 3;
      else
        break;
    }
    // A gap is required, so "basically" isn't read as a scheme.
    if (gap == i + scheme) continue;
    const std::size_t value = runOf(text, gap, authChar);
    if (!value || (tokenLikeOnly && !tokenLike(text.substr(gap, value)))) continue;
    out.append(text.substr(from, i + scheme - from));
    out.push_back(' ');
    out.append(mask);
    from = gap + value;
    i = from - 1;
  }
  if (from == 0) return std::string(text);
  out.append(text.substr(from));
  return out;
}

}  // namespace tw
