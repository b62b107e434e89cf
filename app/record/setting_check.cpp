/*
 * Turns what the user typed into either a Json value to store or the reason it is refused, with
 * the row's kind choosing the path. The entry is trimmed first, and the number readers then accept
 * it only if they consume all of it. Nothing here keeps state or throws on a malformed number: the
 * readers return false, which becomes notNumber.
 */
#include "record/setting_check.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace tw {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// An optional sign, then decimal digits or "0x" and hexadecimal digits; nothing else.
bool readInteger(std::string_view s, int64_t& out) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal and is refused at the "x".
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t magnitude = 0;
  // Parsing into an unsigned type makes a second sign, as in "+-5", an error.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
  // The negative range reaches one further: 9223372036854775808 passes only with a minus.
  if (magnitude > kMax + (negative ? 1 : 0)) return false;
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// An optional sign, then decimal digits with at most one point; no exponent, no "inf" or "nan".
bool readDecimal(std::string_view s, double& out) {
  std::string_view digits = s;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  int points = 0;
  int figures = 0;
  for (char c : digits) {
    if (c == '.') {
      points += 1;
    } else if (c >= '0' && c <= '9') {
      figures += 1;
    } else {
      return false;
    }
  }
  // "5." and ".5" pass, "." does not; requiring a figure also guarantees that s.front() below has
  // a character to read.
  if (points > 1 || figures == 0) return false;
  // from_chars takes no leading "+".
  if (s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

double rounded(double value, int decimals) {
  if (decimals <= 0) return std::round(value);
  const double scale = std::pow(10.0, decimals);
  // With 2 decimals, 1.236 becomes 123.6, then 124, then 1.24.
  return std::round(value * scale) / scale;
}

}  // namespace

SettingEntry checkSettingEntry(const SettingMeta& meta, std::string_view text) {
  const std::string_view entry = trimmed(text);
  if (entry.empty()) {
    const bool text = meta.kind == SettingKind::text || meta.kind == SettingKind::secret;
    if (text && meta.allowEmpty) return {EntryProblem::none, ""};
    return {EntryProblem::empty, {}};
  }
  if (meta.kind == SettingKind::decimal) {
    double value = 0;
    if (!readDecimal(entry, value)) return {EntryProblem::notNumber, {}};
    // Held to the bounds as entered, so 1.404 is not let in as 1.40 under a bound of 1.4.
    if (value < meta.lowest || value > meta.highest) return {EntryProblem::outOfRange, {}};
    return {EntryProblem::none, rounded(value, meta.decimals)};
  }
  // Every remaining kind is stored as its trimmed text; meta.check and maxLength are not consulted
  // here.
  if (meta.kind != SettingKind::number) return {EntryProblem::none, std::string(entry)};
  int64_t value = 0;
  if (!readInteger(entry, value)) return {EntryProblem::notNumber, {}};
  if (value < meta.min || value > meta.max) return {EntryProblem::outOfRange, {}};
  return {EntryProblem::none, value};
}

}  // namespace tw
