/*
 * Implements the parts of the codec and enumeration helpers that do not depend on a template type:
 * failure texts, number conversion, hash mixing and name handling. The readers report a wrong kind
 * through throwTypeError, which takes its wording from kindOf and raises a FormatException. The
 * functions share no state, so they can be called in any order.
 */
#include "record/record.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>

namespace tw::detail {

namespace {
const char* kindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "a map";
    case Json::value_t::number_float:
      return "a decimal number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "an unsupported value";
  }
}
}  // namespace

// Longer values are cut to 57 characters plus "...", which keeps the shown part at 60 and a large
// object out of the message.
void throwTypeError(const Json& value, const char* expected) {
  std::string shown = value.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw FormatException(std::string("Expected ") + expected + ", got " + kindOf(value) + " " +
                        shown);
}

int64_t readInteger(const Json& value) {
  // Unsigned comes first because is_number_integer() is also true for unsigned numbers, and
  // reading one above the int64_t maximum as signed would wrap to a negative.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throwTypeError(value, "a 64-bit integer");
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    // Truncation precedes the range test, so 3.9 gives 3 and -3.9 gives -3. NaN, infinities and
    // values out of range must be rejected before the cast, which is undefined for them.
    double d = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
      throwTypeError(value, "a 64-bit integer");
    return static_cast<int64_t>(d);
  }
  throwTypeError(value, "a number");
}

std::string doubleText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double. A
  // whole number such as 1 comes out as "1" and gets ".0" below, while "1e+20" already shows it is
  // no integer.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// Depends on the order of its inputs, so callers that must ignore order add up results instead of
// chaining them.
size_t hashCombine(size_t seed, size_t h) {
  return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::string camelName(std::string_view key) {
  std::string out;
  bool upper = false;
  for (char c : key) {
    if (c == '-') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

// The pieces are views into `raw`, which has to outlive them. A trailing comma leaves an empty
// last piece, which is dropped.
std::vector<std::string_view> splitEnumNames(std::string_view raw) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos <= raw.size()) {
    size_t comma = raw.find(',', pos);
    std::string_view piece =
        raw.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\n'))
      piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n')) piece.remove_suffix(1);
    if (!piece.empty()) out.push_back(piece);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return out;
}

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  return out;
}

// Strings are shown without JSON quotes; other kinds appear as their JSON text.
std::string enumJsonText(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace tw::detail
