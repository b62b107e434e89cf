/*
 * Implements the insertion-ordered map of the YAML tree and the text form of its scalars. Entries
 * live in a vector; past the threshold a second table of entry positions, searched by linear
 * probing, answers lookups. Both must change together, and as the table holds positions rather
 * than pointers, the vector may reallocate without touching it.
 */
#include "common/yaml/yaml_value.h"

#include <functional>

#include "models/record/codec.h"

namespace tw {

namespace {
// Small maps (a proxy's dozen keys) are searched linearly; an index only pays off past this.
constexpr size_t kIndexThreshold = 16;
// Marks a free slot, so no entry may have this position.
constexpr uint32_t kEmpty = 0xffffffffu;

size_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
}  // namespace

// The table sits behind a unique_ptr and cannot be copied along, so the copy builds its own.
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
  // The table size is a power of two, so the mask wraps the probe. At least half the slots are
  // free, which ends the search for a missing key.
  size_t mask = slots.size() - 1;
  for (size_t s = hashKey(key) & mask;; s = (s + 1) & mask) {
    uint32_t at = slots[s];
    if (at == kEmpty) return -1;
    if (entries_[at].key == key) return at;
  }
}

// Expects a key that is not yet in the table and a free slot; it checks neither.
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
  // 17 entries need 34 slots and get 64. That lasts up to 32 entries; the 33rd makes set rebuild
  // with 128.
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
  entries_.push_back(YamlEntry{std::move(key), std::move(value)});
  if (entries_.size() > kIndexThreshold) {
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
  // Later entries have moved down by one, so their stored positions are stale. At 16 entries or
  // fewer the table is dropped.
  rebuildIndex();
  return true;
}

void YamlMap::reserve(size_t n) { entries_.reserve(n); }

// Keys are unique within a map, so with equal sizes one direction of lookups is enough.
bool YamlMap::operator==(const YamlMap& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (const auto& e : entries_) {
    const YamlValue* v = other.find(e.key);
    if (!v || !(*v == e.value)) return false;
  }
  return true;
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
      return *asString();
    // Lists and maps have no scalar form and give an empty string.
    default:
      return {};
  }
}

}  // namespace tw
