// Value: what a method channel carries: null, bool, int64, double, string, bytes, list or ordered
// map.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tw::channels {

class Value;
using Bytes = std::vector<std::uint8_t>;
using List = std::vector<Value>;

// Insertion-ordered map; keys are Values (usually strings). Lookups are linear: channel
// arguments are small.
class Map {
 public:
  Map() = default;
  Map(std::initializer_list<std::pair<Value, Value>> entries);
  // Replaces the value of an existing key in place, else appends.
  void set(Value key, Value value);
  const Value* find(const Value& key) const;
  const Value* find(const std::string& key) const;
  bool contains(const std::string& key) const { return find(key) != nullptr; }
  bool erase(const Value& key);
  // Defined below Value: a vector of pairs of an incomplete type is not usable yet.
  std::size_t size() const;
  bool empty() const;
  std::vector<std::pair<Value, Value>>::const_iterator begin() const;
  std::vector<std::pair<Value, Value>>::const_iterator end() const;
  bool operator==(const Map& o) const;

 private:
  std::vector<std::pair<Value, Value>> entries_;
};

// Reading a value as the wrong type.
class ValueTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Integers and doubles stay apart: Value(1) != Value(1.0), and asInt() of a double fails.
// toDouble() accepts either, for arguments that are "any number".
class Value {
 public:
  enum class Type { null, boolean, integer, real, string, bytes, list, map };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  Value(I i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(Bytes b) : v_(std::move(b)) {}
  Value(List l) : v_(std::move(l)) {}
  Value(Map m) : v_(std::move(m)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::null; }
  bool isBool() const { return type() == Type::boolean; }
  bool isInt() const { return type() == Type::integer; }
  bool isDouble() const { return type() == Type::real; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return type() == Type::string; }
  bool isBytes() const { return type() == Type::bytes; }
  bool isList() const { return type() == Type::list; }
  bool isMap() const { return type() == Type::map; }

  bool asBool() const { return get<bool>("bool"); }
  std::int64_t asInt() const { return get<std::int64_t>("int"); }
  double asDouble() const { return get<double>("double"); }
  double toDouble() const;  // int or double
  const std::string& asString() const { return get<std::string>("string"); }
  const Bytes& asBytes() const { return get<Bytes>("bytes"); }
  const List& asList() const { return get<List>("list"); }
  const Map& asMap() const { return get<Map>("map"); }
  List& asList() { return getMut<List>("list"); }
  Map& asMap() { return getMut<Map>("map"); }

  // Map member, or null when this is not a map or has no such key.
  const Value& operator[](const std::string& key) const;

  bool operator==(const Value& o) const { return v_ == o.v_; }
  // A readable dump for logs and test failures: {"name": "close", "n": 1, "x": 1.0}.
  std::string debugString() const;

 private:
  template <class T>
  const T& get(const char* what) const {
    if (auto p = std::get_if<T>(&v_)) return *p;
    throw ValueTypeError(std::string("value is not a ") + what + ": " + debugString());
  }
  template <class T>
  T& getMut(const char* what) {
    if (auto p = std::get_if<T>(&v_)) return *p;
    throw ValueTypeError(std::string("value is not a ") + what + ": " + debugString());
  }
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, List, Map> v_;
};

inline std::size_t Map::size() const { return entries_.size(); }
inline bool Map::empty() const { return entries_.empty(); }
inline std::vector<std::pair<Value, Value>>::const_iterator Map::begin() const {
  return entries_.begin();
}
inline std::vector<std::pair<Value, Value>>::const_iterator Map::end() const {
  return entries_.end();
}

}  // namespace tw::channels
