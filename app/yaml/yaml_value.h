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
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

class YamlValue;
class YamlMap;
using YamlList = std::vector<YamlValue>;

namespace yaml_detail {
struct TextBlock;
}

// What asString() gives: null-like when the value is no text, else a view of the text. Valid
// while the value lives unchanged.
class YamlTextPtr {
 public:
  YamlTextPtr() = default;
  explicit YamlTextPtr(std::string_view s) : s_(s), ok_(true) {}
  explicit operator bool() const { return ok_; }
  const std::string_view& operator*() const { return s_; }
  const std::string_view* operator->() const { return &s_; }
  bool operator==(std::nullptr_t) const { return !ok_; }

 private:
  std::string_view s_;
  bool ok_ = false;
};

// 16 bytes: a scalar is stored in place (texts of up to 12 bytes too) or points into a shared
// text block; a list or map is one pointer. A large profile holds hundreds of thousands.
class YamlValue {
 public:
  enum class Type { null, boolean, integer, real, string, list, map };

  YamlValue() noexcept { setKind(Kind::null); }
  YamlValue(std::nullptr_t) noexcept : YamlValue() {}
  YamlValue(bool v) noexcept { emplace<bool>(Kind::boolean, v); }
  YamlValue(int v) noexcept { emplace<int64_t>(Kind::integer, v); }
  YamlValue(int64_t v) noexcept { emplace<int64_t>(Kind::integer, v); }
  YamlValue(double v) noexcept { emplace<double>(Kind::real, v); }
  YamlValue(const char* v) { setText(v); }
  YamlValue(const std::string& v) { setText(v); }
  YamlValue(std::string_view v) { setText(v); }
  YamlValue(YamlList v);
  YamlValue(YamlMap v);
  // A text that points into `block`; the value takes over one reference the caller holds.
  static YamlValue sharedText(yaml_detail::TextBlock* block, const char* text, size_t size,
                              uint32_t offset);

  YamlValue(const YamlValue& other);
  // Moves and the release of a plain scalar are inline: a large profile makes millions.
  YamlValue(YamlValue&& other) noexcept { stealFrom(other); }
  YamlValue& operator=(const YamlValue& other);
  YamlValue& operator=(YamlValue&& other) noexcept {
    if (this != &other) {
      YamlValue taken(std::move(other));  // `other` may live inside this value
      reset();
      stealFrom(taken);
    }
    return *this;
  }
  ~YamlValue() { reset(); }

  Type type() const;
  bool isNull() const { return kind() == Kind::null; }
  bool isBool() const { return kind() == Kind::boolean; }
  bool isInt() const { return kind() == Kind::integer; }
  bool isDouble() const { return kind() == Kind::real; }
  bool isString() const { return kind() == Kind::smallText || kind() == Kind::blockText; }
  bool isList() const { return kind() == Kind::list; }
  bool isMap() const { return kind() == Kind::map; }
  bool isScalar() const { return !isList() && !isMap(); }

  // Pointers are null when the value is of another kind.
  const bool* asBool() const { return isBool() ? get<bool>() : nullptr; }
  const int64_t* asInt() const { return isInt() ? get<int64_t>() : nullptr; }
  const double* asDouble() const { return isDouble() ? get<double>() : nullptr; }
  YamlTextPtr asString() const { return isString() ? YamlTextPtr(text()) : YamlTextPtr(); }
  const YamlList* asList() const { return isList() ? *get<YamlList*>() : nullptr; }
  const YamlMap* asMap() const { return isMap() ? *get<YamlMap*>() : nullptr; }
  YamlList* asList() { return isList() ? *get<YamlList*>() : nullptr; }
  YamlMap* asMap() { return isMap() ? *get<YamlMap*>() : nullptr; }

  // A map entry, or null when this is no map or lacks the key.
  const YamlValue* find(std::string_view key) const;

  // The text form of a scalar: "true", "12", "1.5", "null", the text itself.
  std::string scalarText() const;

  bool operator==(const YamlValue& other) const;

 private:
  enum class Kind : uint8_t { null, boolean, integer, real, smallText, blockText, list, map };
  static constexpr size_t kSmallText = 12;

  Kind kind() const { return static_cast<Kind>(meta_ & 0xff); }
  void setKind(Kind k, uint32_t high = 0) { meta_ = static_cast<uint32_t>(k) | (high << 8); }
  template <class T>
  void emplace(Kind k, T v) {
    new (raw_) T(v);
    setKind(k);
  }
  template <class T>
  const T* get() const {
    return std::launder(reinterpret_cast<const T*>(raw_));
  }
  template <class T>
  T* get() {
    return std::launder(reinterpret_cast<T*>(raw_));
  }
  std::string_view text() const;
  void setText(std::string_view s);
  void reset() noexcept {
    if (kind() >= Kind::blockText) releaseOwned();
    setKind(Kind::null);
  }
  void releaseOwned() noexcept;
  void copyFrom(const YamlValue& other);
  void stealFrom(YamlValue& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    meta_ = other.meta_;
    other.setKind(Kind::null);
  }

  // Bytes 0-7: the scalar, the text pointer or the container pointer; 8-11: the text's length
  // (or the last bytes of an in-place text). meta_: the kind, then the text's offset inside its
  // block or the in-place length.
  alignas(8) unsigned char raw_[12] = {};
  uint32_t meta_ = 0;
};

static_assert(sizeof(YamlValue) == 16);

struct YamlEntry {
  std::string key;
  YamlValue value;
  bool operator==(const YamlEntry&) const = default;
};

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
  // For a key the caller knows is absent: no lookup first.
  void append(std::string key, YamlValue value);
  bool erase(std::string_view key);
  void reserve(size_t n);
  void clear();
  // The entries moved into a map allocated to their number; this one is left empty with its
  // room, to be filled again.
  YamlMap takeFitted();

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

inline std::vector<YamlEntry>::const_iterator YamlMap::begin() const { return entries_.begin(); }
inline std::vector<YamlEntry>::const_iterator YamlMap::end() const { return entries_.end(); }

}  // namespace tw
