/*
 * Fills one usage record from either of two sources and derives the expiry date and the used share
 * from it. The header text is cut at semicolons, and each value is tried as an integer first, then
 * as a decimal. The core's map is read by its capitalised keys. Bad header pieces are dropped,
 * while a core value that is not a map throws; counts missing from either source become 0.
 */
#include "models/app/subscription_info.h"
#include "text/ascii_trim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw {
namespace {

std::string trimInfo(std::string_view s) { return trimAscii(s); }

// The whole text must be one signed decimal or 0x number that fits 64 bits: "-0x10" gives -16,
// "12k" gives none. A second sign fails too, since from_chars takes no sign for an unsigned type.
std::optional<int64_t> parseInfoInteger(const std::string& s) {
  if (s.empty()) return std::nullopt;
  size_t pos = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    pos = 1;
  }
  int base = 10;
  if (s.size() > pos + 1 && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  // Catches a lone sign and a bare "0x", which have no digits left.
  if (pos >= s.size()) return std::nullopt;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data() + pos, s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // The negative side reaches one further, to 2^63, so the lowest 64-bit value can be read.
  const uint64_t limit =
      negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
  if (magnitude > limit) return std::nullopt;
  // Negated while still unsigned, because 2^63 has no positive signed form to negate.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int64_t> parseInfoDecimal(const std::string& s) {
  // strtod accepts more than a decimal number (hex floats, "inf", "nan"); keep to digits.
  for (char c : s) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
          c == '+' || c == '-'))
      return std::nullopt;
  }
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // Trailing characters such as the second point in "1.2.3" give none, as does "1e400", which
  // overflows to infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  const double t = std::trunc(d);
  // Values beyond the 64-bit range are held at its ends.
  if (t >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  // Defined only because of the two range checks above: the upper literal rounds to 2^63 as a
  // double, the first value that would not fit. "1.9e3" gives 1900 and "2.7" gives 2.
  return static_cast<int64_t>(t);
}

// An absent or null key counts as 0; other values are left to readValue.
int64_t coreNumber(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || it->is_null()) return 0;
  return readValue<int64_t>(*it);
}

}  // namespace

SubscriptionInfo SubscriptionInfo::formHString(const std::optional<std::string>& header) {
  SubscriptionInfo out;
  if (!header) return out;
  std::optional<int64_t> upload, download, total, expire;
  std::string_view rest = *header;
  while (true) {
    const size_t semi = rest.find(';');
    const std::string_view piece = rest.substr(0, semi);
    const size_t eq = piece.find('=');
    if (eq != std::string_view::npos) {
      std::string key = trimInfo(piece.substr(0, eq));
      std::transform(key.begin(), key.end(), key.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      const std::string value = trimInfo(piece.substr(eq + 1));
      std::optional<int64_t> number = parseInfoInteger(value);
      if (!number) number = parseInfoDecimal(value);
      if (number) {
        // The last readable value of a repeated key wins, and a later unreadable one does not
        // erase it. Unknown keys are ignored.
        if (key == "upload")
          upload = number;
        else if (key == "download")
          download = number;
        else if (key == "total")
          total = number;
        else if (key == "expire")
          expire = number;
      }
    }
    // Must come before the next cut: npos + 1 wraps to 0, and the loop would read the same last
    // piece forever.
    if (semi == std::string_view::npos) break;
    rest = rest.substr(semi + 1);
  }
  out.upload = upload.value_or(0);
  out.download = download.value_or(0);
  out.total = total.value_or(0);
  out.expire = expire.value_or(0);
  return out;
}

std::optional<DateTime> SubscriptionInfo::expireDate() const {
  if (expire <= 0) return std::nullopt;
  // The range of a date (8.64e15 ms around the epoch); anything beyond has no date.
  if (expire > 8640000000000LL) return std::nullopt;
  // Seconds to microseconds. The limit above keeps the product at 8.64e18 or less, under the
  // 64-bit maximum of about 9.22e18.
  return fromEpochMicros(expire * 1000000);
}

std::optional<double> SubscriptionInfo::usage() const {
  if (total <= 0) return std::nullopt;
  // Converted before adding, so two huge counts cannot overflow. Upload 1 and download 2 of a
  // total of 4 give 0.75.
  const double used = static_cast<double>(upload) + static_cast<double>(download);
  return std::clamp(used / static_cast<double>(total), 0.0, 1.0);
}

std::optional<SubscriptionInfo> subscriptionInfoFormCore(const Json* map) {
  // None here means no usage was given at all, unlike an empty map, which gives a record of zeros.
  if (!map || map->is_null()) return std::nullopt;
  if (!map->is_object()) detail::throwTypeError(*map, "a map");
  SubscriptionInfo info;
  info.upload = coreNumber(*map, "Upload");
  info.download = coreNumber(*map, "Download");
  info.total = coreNumber(*map, "Total");
  info.expire = coreNumber(*map, "Expire");
  return info;
}

}  // namespace tw
