// Value: ordered map operations, number coercion and the debug dump.
#include "platform/channels/value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tw::channels {

// Entries pass through set(), so a repeated key keeps its first position and takes its last value:
// {a:1, b:2, a:3} becomes {a:3, b:2}.
Map::Map(std::initializer_list<std::pair<Value, Value>> entries) {
  for (const auto& [k, v] : entries) set(k, v);
}

void Map::set(Value key, Value value) {
  for (auto& e : entries_) {
    // Key equality includes the type, so 1 and 1.0 are two separate keys.
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  // Appending may reallocate the vector, so a pointer from an earlier find() must not be used
  // after this.
  entries_.emplace_back(std::move(key), std::move(value));
}

const Value* Map::find(const Value& key) const {
  for (const auto& e : entries_) {
    if (e.first == key) return &e.second;
  }
  return nullptr;
}

const Value* Map::find(const std::string& key) const {
  for (const auto& e : entries_) {
    // The type test comes first because asString() throws on a key that is not a string.
    if (e.first.isString() && e.first.asString() == key) return &e.second;
  }
  return nullptr;
}

bool Map::erase(const Value& key) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

bool Map::operator==(const Map& o) const {
  // Order matters: the channel is an ordered map.
  return entries_ == o.entries_;
}

// Integers beyond 2^53 in magnitude may be rounded; anything that is not a number throws
// ValueTypeError.
double Value::toDouble() const {
  if (isInt()) return static_cast<double>(asInt());
  return get<double>("number");
}

const Value& Value::operator[](const std::string& key) const {
  // Static, so the returned reference outlives the call and a chain such as v["a"]["b"] yields
  // null when "a" is missing.
  static const Value null;
  if (!isMap()) return null;
  const Value* v = asMap().find(key);
  return v ? *v : null;
}

namespace {

void quote(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void dump(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::Type::null:
      out += "null";
      break;
    case Value::Type::boolean:
      out += v.asBool() ? "true" : "false";
      break;
    case Value::Type::integer:
      out += std::to_string(v.asInt());
      break;
    case Value::Type::real: {
      // The longest results, 18 characters for "%.1f" below 1e15 and 24 for "%.17g", fit with room
      // to spare.
      char buf[40];
      double d = v.asDouble();
      // Keep a visible fraction so a double never reads like an int.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.1f", d);
      } else {
        // 17 significant digits identify a double exactly, so 0.1 shows as 0.10000000000000001;
        // NaN and infinities also take this branch.
        std::snprintf(buf, sizeof buf, "%.17g", d);
      }
      out += buf;
      break;
    }
    case Value::Type::string:
      quote(out, v.asString());
      break;
    case Value::Type::bytes:
      out += "<" + std::to_string(v.asBytes().size()) + " bytes>";
      break;
    case Value::Type::list: {
      out += '[';
      bool first = true;
      for (const auto& e : v.asList()) {
        if (!first) out += ", ";
        first = false;
        dump(out, e);
      }
      out += ']';
      break;
    }
    case Value::Type::map: {
      out += '{';
      bool first = true;
      for (const auto& [k, e] : v.asMap()) {
        if (!first) out += ", ";
        first = false;
        // Keys take the same path as values, so a string key is quoted and an integer key is not:
        // {"a": 1, 2: true}.
        dump(out, k);
        out += ": ";
        dump(out, e);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

// get() and getMut() put this text into their ValueTypeError, so a failed read reports the whole
// value, nested content included.
std::string Value::debugString() const {
  std::string out;
  dump(out, *this);
  return out;
}

}  // namespace tw::channels
