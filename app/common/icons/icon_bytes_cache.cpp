/*
 * A recency list and a key index change together, while a running byte total drives eviction from
 * the front.
 */
#include "common/icons/icon_bytes_cache.h"

namespace tw {

void IconBytesCache::store(const std::string& key, Value value) {
  remove(key);
  const std::size_t length = lengthOf(value);
  if (length > capacity_) return;
  entries_.emplace_back(key, std::move(value));
  index_[key] = std::prev(entries_.end());
  total_ += length;
  while (total_ > capacity_ && !entries_.empty()) remove(entries_.front().first);
}

const IconBytesCache::Value* IconBytesCache::lookup(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Relinking the node keeps the iterator in index_ valid.
  entries_.splice(entries_.end(), entries_, it->second);
  return &it->second->second;
}

void IconBytesCache::remove(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return;
  total_ -= lengthOf(it->second->second);
  // During eviction key lives in this node, so it must not be read after this line.
  entries_.erase(it->second);
  index_.erase(it);
}

}  // namespace tw
