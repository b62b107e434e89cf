// IconBytesCache: icon bytes by icon text, least recently used first out, bounded by the sum of
// the stored lengths (16 MiB), so a few large icons cannot crowd the memory.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace tw {

class IconBytesCache {
 public:
  static constexpr std::size_t kCapacity = 16 * 1024 * 1024;
  // A value is bytes or none (a text known not to decode); none counts 0 bytes.
  using Value = std::optional<QByteArray>;

  explicit IconBytesCache(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // A value longer than the capacity is not kept, and the key's earlier value is gone too.
  void store(const std::string& key, Value value);
  // Refreshes the entry's recency. Null when absent.
  const Value* lookup(const std::string& key);
  // A presence test that leaves the order alone.
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  void remove(const std::string& key);

  std::size_t total() const { return total_; }
  std::size_t size() const { return entries_.size(); }

 private:
  using Entry = std::pair<std::string, Value>;
  static std::size_t lengthOf(const Value& v) {
    return v ? static_cast<std::size_t>(v->size()) : 0;
  }

  std::size_t capacity_;
  std::size_t total_ = 0;
  std::list<Entry> entries_;  // front: least recently used
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace tw
