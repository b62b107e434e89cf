/*
 * Reads gateway JSON at two levels of strictness. The keyed readers in the inner namespace fetch
 * their value through at() and answer a missing or mistyped one with a default, an empty result or
 * none, so they can be chained without checks. decodeObject() and member() throw FormatException
 * instead, for answers that are useless without the expected shape. Both decoders test the nesting
 * depth before they parse.
 */
#include "gateway/json_read.h"

#include "gateway/gateway_format_exception.h"
#include "record/json_depth.h"

#include <QUrl>

#include <cmath>
#include <limits>

namespace tw::gateway {
namespace read {
namespace {
// Lets at() return a reference even when there is no entry.
const Json kNull;
}

// The result refers into object on a hit, so it must not be used after object is changed or
// destroyed.
const Json& at(const Json& object, std::string_view key) {
  if (!object.is_object()) return kNull;
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

std::optional<std::int64_t> truncatedInt(const Json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(u);
  }
  if (v.is_number_float()) {
    // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double d = std::trunc(v.get<double>());
    if (std::isnan(d)) return std::nullopt;
    // Casting a double outside the 64-bit range is undefined, so values are clamped from just
    // inside it: 1e300 gives the maximum, -1e300 the minimum.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::string string(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// An empty string counts as absent here, whereas string() returns "" for both cases.
std::optional<std::string> optionalString(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  if (v.is_string() && !v.get_ref<const std::string&>().empty()) return v.get<std::string>();
  return std::nullopt;
}

// A missing entry and a real 0 look the same; optionalInt() tells them apart. A number written as
// a string, such as "5", also reads as 0.
std::int64_t integer(const Json& o, std::string_view key) {
  return truncatedInt(at(o, key)).value_or(0);
}

std::optional<std::int64_t> optionalInt(const Json& o, std::string_view key) {
  return truncatedInt(at(o, key));
}

double real(const Json& o, std::string_view key, double fallback) {
  const Json& v = at(o, key);
  return v.is_number() ? v.get<double>() : fallback;
}

// No conversion takes place: 1 and "true" both read as false.
bool boolean(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  return v.is_boolean() && v.get<bool>();
}

std::optional<UtcTime> time(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  if (!v.is_string()) return std::nullopt;
  return parseIsoTime(v.get_ref<const std::string&>());
}

// Returns a copy. The empty object on a miss lets callers read nested fields straight away and get
// their defaults.
Json map(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  return v.is_object() ? v : Json::object();
}

// Elements of other types are skipped, so positions can shift: [{}, 3, {}] gives two entries.
std::vector<Json> maps(const Json& o, std::string_view key) {
  std::vector<Json> out;
  const Json& v = at(o, key);
  if (v.is_array())
    for (const auto& e : v)
      if (e.is_object()) out.push_back(e);
  return out;
}

std::vector<std::string> strings(const Json& o, std::string_view key) {
  std::vector<std::string> out;
  const Json& v = at(o, key);
  if (v.is_array())
    for (const auto& e : v)
      if (e.is_string() && !e.get_ref<const std::string&>().empty())
        out.push_back(e.get<std::string>());
  return out;
}

std::optional<std::string> httpsUrlOf(std::string_view text) {
  const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                 QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    return std::nullopt;
  // Hands back the text as it came, not QUrl's normalized form.
  return std::string(text);
}

std::optional<std::string> httpsUrl(const Json& o, std::string_view key) {
  const Json& v = at(o, key);
  if (!v.is_string()) return std::nullopt;
  return httpsUrlOf(v.get_ref<const std::string&>());
}

}  // namespace read

// Accepts any JSON value, including an array or a bare number, unlike decodeObject().
std::optional<Json> decodeJson(std::string_view bytes) {
  if (jsonNestingDepth(bytes) > kMaxJsonDepth) return std::nullopt;
  try {
    return Json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

Json decodeObject(std::string_view bytes) {
  Json value;
  try {
    requireJsonDepth(bytes);
    value = Json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {
    throw FormatException(e.what());
  } catch (const JsonTooDeepError& e) {
    throw FormatException(e.what());
  }
  if (!value.is_object()) throw FormatException("gateway answer is not a JSON object");
  return value;
}

// An empty object under key is accepted; null or any other type throws.
Json member(const Json& object, std::string_view key) {
  const Json& v = read::at(object, key);
  if (!v.is_object()) throw FormatException("gateway answer without \"" + std::string(key) + "\"");
  return v;
}

}  // namespace tw::gateway
