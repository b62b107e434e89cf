// The plain-value tree that YAML documents are read into: null, bool, int, double, text, list, map.
//
//   YamlValue doc = loadYaml(text);                 // yaml_reader.h; throws YamlException
//   if (const YamlMap* m = doc.asMap())
//     if (const YamlValue* rules = m->find("rules")) ...
//   std::string out = writeYaml(doc);               // yaml_writer.h
//   Json j = yamlToJson(doc);  YamlValue y = jsonToYaml(j);   // yaml_json.h
//
// Maps keep document order; maps with many entries carry a hash index, so looking up a key in a
// profile's top-level map or a large provider map stays O(1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tw {

class YamlValue;
struct YamlEntry;
using YamlList = std::vector<YamlValue>;

class YamlMap {
 public:
  YamlMap() = default;
  YamlMap(const YamlMap& other);
  YamlMap& operator=(const YamlMap& other);
  YamlMap(YamlMap&&) noexcept = default;
  YamlMap& operator=(YamlMap&&) noexcept = default;
  ~YamlMap();

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<YamlEntry>::const_iterator begin() const;
  std::vector<YamlEntry>::const_iterator end() const;
  const std::vector<YamlEntry>& entries() const { return entries_; }

  const YamlValue* find(std::string_view key) const;
  YamlValue* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // An existing key keeps its position; a new one is appended.
  void set(std::string key, YamlValue value);
  bool erase(std::string_view key);
  void reserve(size_t n);

  // Equal when both hold the same keys with equal values, whatever the order.
  bool operator==(const YamlMap& other) const;

 private:
  long indexOf(std::string_view key) const;
  void rebuildIndex();
  void indexInsert(size_t position);

  std::vector<YamlEntry> entries_;
  // Open addressing over entries_, built past kIndexThreshold. Behind a pointer so a small map
  // (most of them) costs one word, not a vector: a large profile holds hundreds of thousands.
  std::unique_ptr<std::vector<uint32_t>> slots_;
};

class YamlValue {
 public:
  enum class Type { null, boolean, integer, real, string, list, map };

  YamlValue() = default;
  YamlValue(std::nullptr_t) {}
  YamlValue(bool v) : v_(v) {}
  YamlValue(int v) : v_(static_cast<int64_t>(v)) {}
  YamlValue(int64_t v) : v_(v) {}
  YamlValue(double v) : v_(v) {}
  YamlValue(const char* v) : v_(std::string(v)) {}
  YamlValue(std::string v) : v_(std::move(v)) {}
  YamlValue(YamlList v) : v_(std::move(v)) {}
  YamlValue(YamlMap v) : v_(std::move(v)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::null; }
  bool isBool() const { return type() == Type::boolean; }
  bool isInt() const { return type() == Type::integer; }
  bool isDouble() const { return type() == Type::real; }
  bool isString() const { return type() == Type::string; }
  bool isList() const { return type() == Type::list; }
  bool isMap() const { return type() == Type::map; }
  bool isScalar() const { return !isList() && !isMap(); }

  // Pointers are null when the value is of another kind.
  const bool* asBool() const { return std::get_if<bool>(&v_); }
  const int64_t* asInt() const { return std::get_if<int64_t>(&v_); }
  const double* asDouble() const { return std::get_if<double>(&v_); }
  const std::string* asString() const { return std::get_if<std::string>(&v_); }
  const YamlList* asList() const { return std::get_if<YamlList>(&v_); }
  const YamlMap* asMap() const { return std::get_if<YamlMap>(&v_); }
  std::string* asString() { return std::get_if<std::string>(&v_); }
  YamlList* asList() { return std::get_if<YamlList>(&v_); }
  YamlMap* asMap() { return std::get_if<YamlMap>(&v_); }

  // A map entry, or null when this is no map or lacks the key.
  const YamlValue* find(std::string_view key) const {
    const YamlMap* m = asMap();
    return m ? m->find(key) : nullptr;
  }

  // The text form of a scalar: "true", "12", "1.5", "null", the text itself.
  std::string scalarText() const;

  bool operator==(const YamlValue& other) const { return v_ == other.v_; }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, YamlList, YamlMap> v_;
};

struct YamlEntry {
  std::string key;
  YamlValue value;
  bool operator==(const YamlEntry&) const = default;
};

inline std::vector<YamlEntry>::const_iterator YamlMap::begin() const { return entries_.begin(); }
inline std::vector<YamlEntry>::const_iterator YamlMap::end() const { return entries_.end(); }

}  // namespace tw
