/*
 * Implements the ownership and lookup behind the YAML tree: a value that owns a heap list or map,
 * or holds one counted reference to a text block, and an ordered map of such values. In a value,
 * the low byte of meta_ picks the kind, and with it how raw_ is read, copied and freed; the upper
 * 24 bits carry a text's offset or in-place length. A map keeps its entries in a vector, while
 * slots_ stores positions into that vector, so a change that shifts positions must rebuild the
 * slots. Copying a tree clones lists and maps but shares long texts.
 */
#include "yaml/yaml_value.h"

#include <cstring>
#include <functional>
#include <stdexcept>

#include "yaml/yaml_text.h"

#include "record/codec.h"

namespace tw {

namespace {
// Small maps (a proxy's dozen keys) are searched linearly; an index only pays off past this.
constexpr size_t kIndexThreshold = 16;
// Marks a free slot, so an entry position must stay below this value.
constexpr uint32_t kEmpty = 0xffffffffu;

size_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
}  // namespace

// The slots are derived data behind a unique_ptr, so a copy rebuilds them from its own entries.
YamlMap::YamlMap(const YamlMap& other) : entries_(other.entries_) { rebuildIndex(); }

YamlMap& YamlMap::operator=(const YamlMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    rebuildIndex();
  }
  return *this;
}

YamlMap::~YamlMap() = default;

long YamlMap::indexOf(std::string_view key) const {
  if (!slots_) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key == key) return static_cast<long>(i);
    return -1;
  }
  const std::vector<uint32_t>& slots = *slots_;
  size_t mask = slots.size() - 1;
  // Linear probing: the walk ends at the key or at the first free slot, so the table must never be
  // full.
  for (size_t s = hashKey(key) & mask;; s = (s + 1) & mask) {
    uint32_t at = slots[s];
    if (at == kEmpty) return -1;
    if (entries_[at].key == key) return at;
  }
}

void YamlMap::indexInsert(size_t position) {
  std::vector<uint32_t>& slots = *slots_;
  size_t mask = slots.size() - 1;
  size_t s = hashKey(entries_[position].key) & mask;
  while (slots[s] != kEmpty) s = (s + 1) & mask;
  slots[s] = static_cast<uint32_t>(position);
}

void YamlMap::rebuildIndex() {
  if (entries_.size() <= kIndexThreshold) {
    slots_.reset();
    return;
  }
  // A power of two lets a mask replace the modulo, and twice the entry count keeps at least half
  // the slots free. For 17 entries, 34 slots are needed and cap becomes 64.
  size_t cap = 32;
  while (cap < entries_.size() * 2) cap <<= 1;
  if (!slots_) slots_ = std::make_unique<std::vector<uint32_t>>();
  slots_->assign(cap, kEmpty);
  for (size_t i = 0; i < entries_.size(); ++i) indexInsert(i);
}

const YamlValue* YamlMap::find(std::string_view key) const {
  long i = indexOf(key);
  return i < 0 ? nullptr : &entries_[i].value;
}

YamlValue* YamlMap::find(std::string_view key) {
  long i = indexOf(key);
  return i < 0 ? nullptr : &entries_[i].value;
}

void YamlMap::set(std::string key, YamlValue value) {
  long i = indexOf(key);
  if (i >= 0) {
    entries_[i].value = std::move(value);
    return;
  }
  append(std::move(key), std::move(value));
}

// A duplicate appended here would stay hidden, since both the linear and the indexed search reach
// the earlier position first. Growing entries_ may reallocate it, which invalidates pointers that
// find() returned.
void YamlMap::append(std::string key, YamlValue value) {
  entries_.push_back(YamlEntry{std::move(key), std::move(value)});
  if (entries_.size() > kIndexThreshold) {
    // The 17th entry builds the index with 64 slots; those serve up to 32 entries, and the 33rd
    // rebuilds with 128.
    if (!slots_ || slots_->size() < entries_.size() * 2) {
      rebuildIndex();
    } else {
      indexInsert(entries_.size() - 1);
    }
  }
}

bool YamlMap::erase(std::string_view key) {
  long i = indexOf(key);
  if (i < 0) return false;
  entries_.erase(entries_.begin() + i);
  // Entries behind the erased one moved down by one, so their stored positions no longer match.
  rebuildIndex();
  return true;
}

void YamlMap::reserve(size_t n) { entries_.reserve(n); }

void YamlMap::clear() {
  entries_.clear();
  slots_.reset();
}

YamlMap YamlMap::takeFitted() {
  YamlMap out;
  out.entries_.reserve(entries_.size());
  for (YamlEntry& e : entries_) out.entries_.push_back(std::move(e));
  // The index holds positions, which stay the same.
  out.slots_ = std::move(slots_);
  entries_.clear();
  return out;
}

// One pass in one direction is enough because the sizes match and keys are taken to be unique.
bool YamlMap::operator==(const YamlMap& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (const auto& e : entries_) {
    const YamlValue* v = other.find(e.key);
    if (!v || !(*v == e.value)) return false;
  }
  return true;
}

YamlValue::YamlValue(YamlList v) {
  new (raw_) YamlList*(new YamlList(std::move(v)));
  setKind(Kind::list);
}

YamlValue::YamlValue(YamlMap v) {
  new (raw_) YamlMap*(new YamlMap(std::move(v)));
  setKind(Kind::map);
}

YamlValue YamlValue::sharedText(yaml_detail::TextBlock* block, const char* text, size_t size,
                                uint32_t offset) {
  YamlValue v;
  if (size <= kSmallText) {
    v.setText(std::string_view(text, size));
    // The bytes are already copied in place, so the caller's reference is given back now;
    // releasing earlier could free the text before it is read.
    block->release();
    return v;
  }
  new (v.raw_) const char*(text);
  uint32_t len = static_cast<uint32_t>(size);
  std::memcpy(v.raw_ + 8, &len, 4);
  // setKind shifts the offset left by 8, so it must fit in 24 bits: offset 4096 with kind 5 gives
  // meta_ 0x100005.
  v.setKind(Kind::blockText, offset);
  return v;
}

// Overwrites raw_ without releasing anything, so it may run only on a value that owns nothing,
// such as one under construction.
void YamlValue::setText(std::string_view s) {
  if (s.size() <= kSmallText) {
    if (!s.empty()) std::memcpy(raw_, s.data(), s.size());
    setKind(Kind::smallText, static_cast<uint32_t>(s.size()));
    return;
  }
  if (s.size() > 0xffffffffu) throw std::length_error("text too long for a YAML value");
  // The new block starts with one reference, which this value keeps; its text begins at offset 0.
  yaml_detail::TextBlock* own = yaml_detail::TextBlock::create(s.size());
  std::memcpy(own->data(), s.data(), s.size());
  new (raw_) const char*(own->data());
  uint32_t len = static_cast<uint32_t>(s.size());
  std::memcpy(raw_ + 8, &len, 4);
  setKind(Kind::blockText, 0);
}

std::string_view YamlValue::text() const {
  if (kind() == Kind::smallText)
    return std::string_view(reinterpret_cast<const char*>(raw_), meta_ >> 8);
  uint32_t len;
  std::memcpy(&len, raw_ + 8, 4);
  return std::string_view(*get<const char*>(), len);
}

namespace {
// Going back by the offset reaches the start of the block's data, and one TextBlock before that
// lies its header.
yaml_detail::TextBlock* blockOf(const char* text, uint32_t offset) {
  return reinterpret_cast<yaml_detail::TextBlock*>(const_cast<char*>(text) - offset) - 1;
}
}  // namespace

// Leaves the kind as it was; reset() sets it to null afterwards, which prevents a second release.
void YamlValue::releaseOwned() noexcept {
  switch (kind()) {
    case Kind::blockText:
      blockOf(*get<const char*>(), meta_ >> 8)->release();
      break;
    case Kind::list:
      delete *get<YamlList*>();
      break;
    case Kind::map:
      delete *get<YamlMap*>();
      break;
    default:
      break;
  }
}

// Like setText, expects a value that owns nothing.
void YamlValue::copyFrom(const YamlValue& other) {
  switch (other.kind()) {
    case Kind::blockText:
      blockOf(*other.get<const char*>(), other.meta_ >> 8)->retain();
      std::memcpy(raw_, other.raw_, sizeof raw_);
      meta_ = other.meta_;
      break;
    case Kind::list:
      new (raw_) YamlList*(new YamlList(**other.get<YamlList*>()));
      setKind(Kind::list);
      break;
    case Kind::map:
      new (raw_) YamlMap*(new YamlMap(**other.get<YamlMap*>()));
      setKind(Kind::map);
      break;
    default:
      std::memcpy(raw_, other.raw_, sizeof raw_);
      meta_ = other.meta_;
      break;
  }
}

YamlValue::YamlValue(const YamlValue& other) { copyFrom(other); }

YamlValue& YamlValue::operator=(const YamlValue& other) {
  if (this != &other) {
    // Copying first also leaves this value untouched if an allocation throws.
    YamlValue copy(other);  // `other` may live inside this value
    reset();
    stealFrom(copy);
  }
  return *this;
}

YamlValue::Type YamlValue::type() const {
  switch (kind()) {
    case Kind::null:
      return Type::null;
    case Kind::boolean:
      return Type::boolean;
    case Kind::integer:
      return Type::integer;
    case Kind::real:
      return Type::real;
    case Kind::smallText:
    case Kind::blockText:
      return Type::string;
    case Kind::list:
      return Type::list;
    case Kind::map:
      return Type::map;
  }
  return Type::null;
}

const YamlValue* YamlValue::find(std::string_view key) const {
  const YamlMap* m = asMap();
  return m ? m->find(key) : nullptr;
}

// Types must match first, so integer 1 differs from real 1.0, and a NaN is unequal even to itself.
bool YamlValue::operator==(const YamlValue& other) const {
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::null:
      return true;
    case Type::boolean:
      return *asBool() == *other.asBool();
    case Type::integer:
      return *asInt() == *other.asInt();
    case Type::real:
      return *asDouble() == *other.asDouble();
    case Type::string:
      return text() == other.text();
    case Type::list:
      return *asList() == *other.asList();
    case Type::map:
      return *asMap() == *other.asMap();
  }
  return false;
}

std::string YamlValue::scalarText() const {
  switch (type()) {
    case Type::null:
      return "null";
    case Type::boolean:
      return *asBool() ? "true" : "false";
    case Type::integer:
      return std::to_string(*asInt());
    case Type::real:
      return detail::doubleText(*asDouble());
    case Type::string:
      return std::string(text());
    // A list or map yields an empty string, the same result as an empty text.
    default:
      return {};
  }
}

}  // namespace tw
