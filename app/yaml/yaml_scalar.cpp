#include "yaml/yaml_scalar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tw::yaml_detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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
  if (intDigits == 0 && !(dot && fracDigits > 0)) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// The decimal exponent of the first significant digit of a float text (1e400 -> 400).
long magnitude(std::string_view s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
  long mag = 0;
  bool seen = false;
  long intDigits = 0;
  for (; i < n && isDigit(s[i]); ++i)
    if (seen || s[i] != '0') seen = true, ++intDigits;
  mag = intDigits - 1;
  if (i < n && s[i] == '.') {
    for (++i; i < n && isDigit(s[i]); ++i) {
      if (seen) continue;
      --mag;
      if (s[i] != '0') seen = true;
    }
    if (intDigits == 0) ++mag;
  }
  long exp = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool neg = i < n && s[i] == '-';
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    for (; i < n && isDigit(s[i]); ++i) exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
    if (neg) exp = -exp;
  }
  return mag + exp;
}

// A float in range. Past the double's range the core keeps the text, so none here; an
// underflow reads as zero of its sign.
std::optional<double> parseFloat(std::string_view s) {
  if (s[0] == '+') s.remove_prefix(1);
  double d = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), d);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude(s) > 0) return std::nullopt;
    return s[0] == '-' ? -0.0 : 0.0;
  }
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return d;
}

enum class Fit { none, signed64, unsigned64 };

// Optional sign, then 0x / 0o / 0b / a leading 0 (octal) / decimal digits, as an integer
// literal with an automatic base. `u` is the magnitude.
Fit parseAutoBase(std::string_view s, bool& negative, uint64_t& u) {
  negative = false;
  bool signedForm = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    signedForm = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return Fit::none;
  int base = 10;
  if (s.size() >= 2 && s[0] == '0') {
    char p = s[1];
    if (p == 'x' || p == 'X') {
      base = 16;
      s.remove_prefix(2);
    } else if (p == 'o' || p == 'O') {
      base = 8;
      s.remove_prefix(2);
    } else if (p == 'b' || p == 'B') {
      base = 2;
      s.remove_prefix(2);
    } else {
      base = 8;
      s.remove_prefix(1);
    }
  }
  if (s.empty()) return Fit::none;
  for (char c : s) {
    bool ok = base == 16  ? isHex(c)
              : base == 2 ? (c == '0' || c == '1')
              : base == 8 ? (c >= '0' && c <= '7')
                          : isDigit(c);
    if (!ok) return Fit::none;
  }
  auto res = std::from_chars(s.data(), s.data() + s.size(), u, base);
  if (res.ec != std::errc()) return Fit::none;
  if (negative) return u <= (uint64_t(1) << 63) ? Fit::signed64 : Fit::none;
  if (u <= uint64_t(std::numeric_limits<int64_t>::max())) return Fit::signed64;
  // Past int64 only the unsigned reading is left, and that one takes no sign.
  return signedForm ? Fit::none : Fit::unsigned64;
}

std::optional<YamlValue> resolveNumber(std::string_view s) {
  // Underscores are dropped before any number reading (1_000, 0x_1F).
  std::string plain;
  plain.reserve(s.size());
  for (char c : s)
    if (c != '_') plain += c;
  bool negative = false;
  uint64_t u = 0;
  switch (parseAutoBase(plain, negative, u)) {
    case Fit::signed64:
      if (negative)
        return YamlValue(u == (uint64_t(1) << 63) ? std::numeric_limits<int64_t>::min()
                                                  : -static_cast<int64_t>(u));
      return YamlValue(static_cast<int64_t>(u));
    case Fit::unsigned64:
      // The tree has no unsigned integers; the nearest double keeps it a number.
      return YamlValue(static_cast<double>(u));
    case Fit::none:
      break;
  }
  if (isCoreFloat(plain))
    if (auto d = parseFloat(plain)) return YamlValue(*d);
  return std::nullopt;
}

}  // namespace

std::optional<YamlValue> resolvePlainNonText(std::string_view s) {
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
      if (isCoreFloat(s))
        if (auto d = parseFloat(s)) return YamlValue(*d);
      break;
    case '-':
    case '+':
      if (s.substr(1) == ".inf" || s.substr(1) == ".Inf" || s.substr(1) == ".INF")
        return YamlValue(c == '-' ? -HUGE_VAL : HUGE_VAL);
      return resolveNumber(s);
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      // Timestamps (2024-01-02, 2024-01-02T10:00:00Z) stay text; they never read as numbers.
      return resolveNumber(s);
    default:
      break;
  }
  return std::nullopt;
}

YamlValue resolvePlain(std::string_view s) {
  if (auto v = resolvePlainNonText(s)) return std::move(*v);
  return YamlValue(s);
}

namespace {

// YYYY-M-D, then optionally [Tt or blanks] H:MM:SS[.frac] and a zone: what a YAML 1.1 reader
// takes for a timestamp. Loose on purpose: quoting a near miss costs nothing.
bool looksLikeTimestamp(std::string_view s) {
  if (s.size() < 8) return false;
  for (int i = 0; i < 4; ++i)
    if (!isDigit(s[i])) return false;
  if (s[4] != '-') return false;
  for (char ch : s)
    if (!(isDigit(ch) || ch == '-' || ch == ':' || ch == '.' || ch == 'T' || ch == 't' ||
          ch == 'Z' || ch == 'z' || ch == ' ' || ch == '\t' || ch == '+'))
      return false;
  return true;
}

}  // namespace

bool plainWouldChangeType(std::string_view s) {
  // Every reading below starts with one of these; most texts (rules, names, hosts) start
  // with another letter and need none of them.
  static constexpr ByteSet kMayChange("~nNtTfF.-+0123456789yYoO<=");
  if (!s.empty() && !kMayChange(s[0])) return false;
  if (resolvePlainNonText(s)) return true;
  static const std::string_view kYaml11[] = {"y",  "Y",   "yes", "Yes", "YES", "n",
                                             "N",  "no",  "No",  "NO",  "on",  "On",
                                             "ON", "off", "Off", "OFF", "<<",  "="};
  for (auto w : kYaml11)
    if (s == w) return true;
  if (looksLikeTimestamp(s)) return true;
  // Anything shaped like a number to some reader: 1_000, 0b101, 12:30:00, 2024-01-02, 1.2.3.
  char c = s[0];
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
