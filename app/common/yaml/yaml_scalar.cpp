/*
 * Decides which value a plain scalar stands for. resolvePlain switches on the first character, so
 * most ordinary words need few comparisons; candidate numbers pass a shape test before
 * std::from_chars converts them, and whatever fits nothing is returned as text.
 * plainWouldChangeType starts from that same result, so quoting and reading follow one set of core
 * rules, and then adds broader checks.
 */
#include "common/yaml/yaml_scalar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tw::yaml_detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool allOf(std::string_view s, bool (*pred)(char)) {
  // An empty run is no number, so a lone "-" stays text once its sign is removed.
  if (s.empty()) return false;
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

// [-+]? ( \.[0-9]+ | [0-9]+ ( \.[0-9]* )? ) ( [eE][-+]?[0-9]+ )?
bool isCoreFloat(std::string_view s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
  size_t intDigits = 0;
  while (i < n && isDigit(s[i])) ++i, ++intDigits;
  size_t fracDigits = 0;
  bool dot = false;
  if (i < n && s[i] == '.') {
    dot = true;
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++fracDigits;
  }
  // A digit is needed on at least one side of the dot: "5." and ".5" pass, "." and "-." do not.
  if (intDigits == 0 && !(dot && fracDigits > 0)) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    // "1e" and "1e+" are text, not numbers.
    if (expDigits == 0) return false;
  }
  return i == n;
}

YamlValue parseFloat(std::string_view s) {
  // std::from_chars accepts a leading minus but no plus. The text must not be empty, which callers
  // ensure by testing its shape first.
  std::string copy(s[0] == '+' ? s.substr(1) : s);
  double d = 0;
  auto res = std::from_chars(copy.data(), copy.data() + copy.size(), d);
  if (res.ec == std::errc::result_out_of_range) {
    // Past the double's range: keep the sign of the overflow or underflow.
    bool neg = copy[0] == '-';
    bool tiny =
        copy.find_first_of("eE") != std::string::npos && copy.find("e-") != std::string::npos;
    d = tiny ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
  }
  return YamlValue(d);
}

// digits comes without sign or prefix; whole is the full text, used when the number does not fit.
YamlValue parseInteger(std::string_view digits, int base, bool negative, std::string_view whole) {
  uint64_t u = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), u, base);
  // The negative side reaches one further: -9223372036854775808 stays an integer, while the same
  // digits without the minus become a double.
  const uint64_t limit =
      negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
  if (res.ec != std::errc() || u > limit) {
    // Too wide for 64 bits: a decimal becomes a double, a hex or octal literal stays text.
    if (base == 10) return parseFloat(whole);
    return YamlValue(std::string(whole));
  }
  // 2^63 has no positive int64_t form to negate, so the minimum is returned directly.
  if (negative)
    return YamlValue(u == (uint64_t(1) << 63) ? std::numeric_limits<int64_t>::min()
                                              : -static_cast<int64_t>(u));
  return YamlValue(static_cast<int64_t>(u));
}

}  // namespace

YamlValue resolvePlain(std::string_view s) {
  // A key with nothing after its colon arrives here as empty text and becomes null.
  if (s.empty()) return YamlValue();
  char c = s[0];
  switch (c) {
    case '~':
      if (s.size() == 1) return YamlValue();
      break;
    case 'n':
    case 'N':
      if (s == "null" || s == "Null" || s == "NULL") return YamlValue();
      break;
    case 't':
    case 'T':
      if (s == "true" || s == "True" || s == "TRUE") return YamlValue(true);
      break;
    case 'f':
    case 'F':
      if (s == "false" || s == "False" || s == "FALSE") return YamlValue(false);
      break;
    case '.':
      if (s == ".inf" || s == ".Inf" || s == ".INF") return YamlValue(HUGE_VAL);
      if (s == ".nan" || s == ".NaN" || s == ".NAN") return YamlValue(std::nan(""));
      if (isCoreFloat(s)) return parseFloat(s);
      break;
    case '-':
    case '+':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      std::string_view body = s;
      bool negative = false;
      if (c == '-' || c == '+') {
        negative = c == '-';
        body.remove_prefix(1);
        if (body == ".inf" || body == ".Inf" || body == ".INF")
          return YamlValue(negative ? -HUGE_VAL : HUGE_VAL);
      } else if (s.size() > 2 && s[0] == '0' && s[1] == 'x' && allOf(s.substr(2), isHex)) {
        return parseInteger(s.substr(2), 16, false, s);
      } else if (s.size() > 2 && s[0] == '0' && s[1] == 'o' &&
                 allOf(s.substr(2), [](char ch) { return ch >= '0' && ch <= '7'; })) {
        return parseInteger(s.substr(2), 8, false, s);
      }
      // Tried before the float test, which also accepts bare digits and would turn 12 into a
      // double. Leading zeros stay decimal, so "010" is 10.
      if (allOf(body, isDigit)) return parseInteger(body, 10, negative, s);
      if (isCoreFloat(s)) return parseFloat(s);
      break;
    }
    default:
      break;
  }
  return YamlValue(std::string(s));
}

bool plainWouldChangeType(std::string_view s) {
  // Covers the empty string too, since it resolves to null; the s[0] below therefore exists.
  if (!resolvePlain(s).isString()) return true;
  static const std::string_view kYaml11[] = {"y",  "Y",   "yes", "Yes", "YES", "n",
                                             "N",  "no",  "No",  "NO",  "on",  "On",
                                             "ON", "off", "Off", "OFF", "<<",  "="};
  for (auto w : kYaml11)
    if (s == w) return true;
  // Anything shaped like a number to some reader: 1_000, 0b101, 12:30:00, 2024-01-02, 1.2.3.
  char c = s[0];
  // Only the set of characters is checked, not their order, so "1-a" is reported as well, while
  // "3des" is not because of its s.
  if (isDigit(c) || c == '-' || c == '+' || c == '.') {
    bool numeric = true;
    for (char ch : s) {
      if (!(isHex(ch) || ch == '_' || ch == ':' || ch == '.' || ch == '-' || ch == '+' ||
            ch == 'x' || ch == 'X' || ch == 'o' || ch == 'O' || ch == 'b' || ch == 'B')) {
        numeric = false;
        break;
      }
    }
    if (numeric) return true;
  }
  return false;
}

}  // namespace tw::yaml_detail
