// SharedList<T>: an immutable list kept in shared chunks, so a copy is O(1) and an edit copies
// one chunk and the chunk table, whatever the length (a profile may hold 400,000 rules). Records
// with an id are found by id without reading the records: the chunk table keeps each chunk's id
// range and each chunk its ids in sorted order.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw {

namespace detail {
template <class T>
concept HasId = requires(const T& t) {
  { t.id } -> std::convertible_to<std::int64_t>;
};
}  // namespace detail

// Read like a const std::vector (items() flattens once per list, for callers that need one).
// Lists are equal when they share their chunk table, else element by element, skipping chunks
// they share. Lists may be read from several threads at once.
template <class T>
class SharedList {
  struct Chunk {
    std::vector<T> items;
    // For records with an id: the ids in item order, the offsets in id order (equal ids by
    // offset) and the smallest and largest id.
    std::vector<std::int64_t> ids;
    std::vector<std::uint16_t> byId;
    std::int64_t minId = 0, maxId = -1;
  };
  using ChunkPtr = std::shared_ptr<const Chunk>;
  struct IdRange {
    std::int64_t min = 0, max = -1;
    bool holds(std::int64_t id) const { return min <= id && id <= max; }
  };
  struct Root {
    std::vector<ChunkPtr> chunks;
    std::vector<std::size_t> ends;  // index past the last element of each chunk
    std::vector<IdRange> ranges;    // each chunk's ids, so a lookup skips the chunks without it
    mutable std::once_flag flatOnce;
    mutable std::vector<T> flat;
    std::size_t size() const { return ends.empty() ? 0 : ends.back(); }
  };

 public:
  // A chunk grows to twice this before it splits.
  static constexpr std::size_t kChunk = 512;

  using value_type = T;
  using size_type = std::size_t;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    const T& operator*() const { return root_->chunks[chunk_]->items[offset_]; }
    const T* operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++offset_ == root_->chunks[chunk_]->items.size()) {
        ++chunk_;
        offset_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      auto before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& o) const {
      return chunk_ == o.chunk_ && offset_ == o.offset_;
    }

   private:
    friend class SharedList;
    const_iterator(const Root* root, std::size_t chunk, std::size_t offset)
        : root_(root), chunk_(chunk), offset_(offset) {}
    const Root* root_ = nullptr;
    std::size_t chunk_ = 0;
    std::size_t offset_ = 0;
  };
  using iterator = const_iterator;

  SharedList() : root_(none()) {}
  SharedList(std::vector<T> items)  // NOLINT(google-explicit-constructor): a list is a vector
      : root_(build(std::move(items))) {}
  SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

  std::size_t size() const { return root_->size(); }
  bool empty() const { return size() == 0; }
  const_iterator begin() const { return {root_.get(), 0, 0}; }
  const_iterator end() const { return {root_.get(), root_->chunks.size(), 0}; }
  const T& operator[](std::size_t i) const {
    auto [c, o] = locate(i);
    return root_->chunks[c]->items[o];
  }
  const T& at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("RangeError: index out of range");
    return (*this)[i];
  }
  const T& front() const { return root_->chunks.front()->items.front(); }
  const T& back() const { return root_->chunks.back()->items.back(); }

  // A flat copy, made on first call and kept with this list.
  const std::vector<T>& items() const {
    std::call_once(root_->flatOnce, [r = root_.get()] {
      r->flat.reserve(r->size());
      for (const auto& c : r->chunks)
        r->flat.insert(r->flat.end(), c->items.begin(), c->items.end());
    });
    return root_->flat;
  }
  operator const std::vector<T>&() const { return items(); }  // NOLINT(google-explicit-constructor)

  // Whether both are one list (the same chunk table).
  bool same(const SharedList& o) const { return root_ == o.root_; }

  bool operator==(const SharedList& o) const {
    if (root_ == o.root_) return true;
    if (size() != o.size()) return false;
    const Root &a = *root_, &b = *o.root_;
    std::size_t ca = 0, oa = 0, cb = 0, ob = 0;
    while (ca < a.chunks.size()) {
      if (oa == 0 && ob == 0 && a.chunks[ca] == b.chunks[cb]) {
        ++ca;
        ++cb;
        continue;
      }
      if (!(a.chunks[ca]->items[oa] == b.chunks[cb]->items[ob])) return false;
      if (++oa == a.chunks[ca]->items.size()) ++ca, oa = 0;
      if (++ob == b.chunks[cb]->items.size()) ++cb, ob = 0;
    }
    return true;
  }
  bool operator==(const std::vector<T>& o) const {
    return size() == o.size() && std::equal(begin(), end(), o.begin());
  }

  // The first index whose record has this id, or size() when none has.
  std::size_t indexOfId(std::int64_t id) const
    requires detail::HasId<T>
  {
    const auto& ranges = root_->ranges;
    for (std::size_t c = 0; c < ranges.size(); ++c) {
      if (!ranges[c].holds(id)) continue;
      const Chunk& chunk = *root_->chunks[c];
      auto [from, to] = idRun(chunk, id);
      if (from != to) return start(c) + *from;
    }
    return size();
  }
  // Every index whose record has one of these ids (sorted, as a set's), ascending.
  std::vector<std::size_t> indicesOfIds(const std::vector<std::int64_t>& wanted) const
    requires detail::HasId<T>
  {
    std::vector<std::size_t> out;
    if (wanted.empty()) return out;
    const auto& ranges = root_->ranges;
    for (std::size_t c = 0; c < ranges.size(); ++c) {
      auto first = std::lower_bound(wanted.begin(), wanted.end(), ranges[c].min);
      auto last = std::upper_bound(first, wanted.end(), ranges[c].max);
      if (first == last) continue;
      const Chunk& chunk = *root_->chunks[c];
      const std::size_t s = start(c), before = out.size();
      if (last - first <= 16) {
        // A few candidates: a lookup each in the chunk's id order.
        for (auto w = first; w != last; ++w) {
          auto [from, to] = idRun(chunk, *w);
          for (auto o = from; o != to; ++o) out.push_back(s + *o);
        }
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
      } else {
        for (std::size_t o = 0; o < chunk.ids.size(); ++o)
          if (std::binary_search(first, last, chunk.ids[o])) out.push_back(s + o);
      }
    }
    return out;
  }

  // The first index whose item fails `pred`, for a list partitioned by it (all that pass come
  // first): a binary search over the chunks, then within one.
  template <class Pred>
  std::size_t partitionPoint(Pred pred) const {
    const auto& chunks = root_->chunks;
    auto c = static_cast<std::size_t>(
        std::partition_point(chunks.begin(), chunks.end(),
                             [&](const ChunkPtr& k) { return pred(k->items.back()); }) -
        chunks.begin());
    if (c == chunks.size()) return size();
    const auto& items = chunks[c]->items;
    return start(c) + static_cast<std::size_t>(
                          std::partition_point(items.begin(), items.end(), pred) - items.begin());
  }

  // Edits: each yields a new list that shares every chunk but the one it touched.
  SharedList replaced(std::size_t i, T v) const {
    auto [c, o] = locate(i);
    auto r = copyRoot();
    auto chunk = std::make_shared<Chunk>(*r->chunks[c]);
    chunk->items[o] = std::move(v);
    if constexpr (detail::HasId<T>) {
      if (chunk->ids[o] != chunk->items[o].id) {
        chunk->ids[o] = chunk->items[o].id;
        indexIds(*chunk);
        r->ranges[c] = {chunk->minId, chunk->maxId};
      }
    }
    r->chunks[c] = std::move(chunk);
    return SharedList(std::move(r));
  }
  // Inserts before index i (i == size() appends).
  SharedList inserted(std::size_t i, T v) const {
    if (i > size()) throw std::out_of_range("RangeError: index out of range");
    auto r = copyRoot();
    if (r->chunks.empty()) {
      std::vector<T> one;
      one.push_back(std::move(v));
      return SharedList(std::move(one));
    }
    std::size_t c = 0, o = 0;
    if (i == size()) {
      c = r->chunks.size() - 1;
      o = r->chunks[c]->items.size();
    } else {
      std::tie(c, o) = locate(i);
    }
    auto chunk = std::make_shared<Chunk>(*r->chunks[c]);
    chunk->items.insert(chunk->items.begin() + static_cast<std::ptrdiff_t>(o), std::move(v));
    if constexpr (detail::HasId<T>) {
      chunk->ids.insert(chunk->ids.begin() + static_cast<std::ptrdiff_t>(o), chunk->items[o].id);
      indexIds(*chunk);
    }
    r->chunks[c] = std::move(chunk);
    splitIfLarge(*r, c);
    refreshEnds(*r, c);
    return SharedList(std::move(r));
  }
  SharedList erased(std::size_t i) const {
    auto [c, o] = locate(i);
    auto r = copyRoot();
    auto chunk = std::make_shared<Chunk>(*r->chunks[c]);
    chunk->items.erase(chunk->items.begin() + static_cast<std::ptrdiff_t>(o));
    if constexpr (detail::HasId<T>) {
      chunk->ids.erase(chunk->ids.begin() + static_cast<std::ptrdiff_t>(o));
      indexIds(*chunk);
    }
    r->chunks[c] = std::move(chunk);
    mergeIfSmall(*r, c);
    refreshEnds(*r, c == 0 ? 0 : c - 1);
    return SharedList(std::move(r));
  }
  // The items at these ascending indices taken out; chunks without one are kept as they are.
  SharedList erasedAll(const std::vector<std::size_t>& indices) const {
    if (indices.empty()) return *this;
    auto r = copyRoot();
    std::size_t k = 0;
    std::vector<ChunkPtr> kept;
    for (std::size_t c = 0; c < r->chunks.size(); ++c) {
      const std::size_t s = start(c), e = root_->ends[c];
      if (k == indices.size() || indices[k] >= e) {
        kept.push_back(r->chunks[c]);
        continue;
      }
      auto chunk = std::make_shared<Chunk>();
      const auto& from = *r->chunks[c];
      for (std::size_t o = 0; o < from.items.size(); ++o) {
        if (k < indices.size() && indices[k] == s + o) {
          ++k;
          continue;
        }
        chunk->items.push_back(from.items[o]);
        if constexpr (detail::HasId<T>) chunk->ids.push_back(from.ids[o]);
      }
      if constexpr (detail::HasId<T>) indexIds(*chunk);
      if (!chunk->items.empty()) kept.push_back(std::move(chunk));
    }
    r->chunks = std::move(kept);
    refreshEnds(*r, 0);
    return SharedList(std::move(r));
  }
  // These items first, then this list.
  SharedList prepended(std::vector<T> first) const {
    if (first.empty()) return *this;
    auto head = build(std::move(first));
    auto r = copyRoot();
    r->chunks.insert(r->chunks.begin(), head->chunks.begin(), head->chunks.end());
    refreshEnds(*r, 0);
    return SharedList(std::move(r));
  }

  // Each chunk in order: f(its start index, its items, their count, a handle that keeps them
  // alive and tells the chunk apart). A chunk never changes, so what is made from its items
  // holds while the handle lives, on any thread.
  template <class F>
  void forEachChunk(F f) const {
    std::size_t start = 0;
    for (const auto& c : root_->chunks) {
      f(start, c->items.data(), c->items.size(), std::shared_ptr<const void>(c));
      start += c->items.size();
    }
  }

  // Where this list differs from `before`, found from the chunks the two share (those of an
  // edit of it, or of an edit of an edit): the runs of chunks between shared ones, in order, as
  // element ranges of both. Two edits of one list compare at the cost of their chunk tables and
  // the chunks they touched; lists that share nothing are one span.
  struct Span {
    std::size_t before = 0, beforeCount = 0;  // in `before`
    std::size_t at = 0, count = 0;            // here
  };
  std::vector<Span> spansFrom(const SharedList& before) const {
    std::vector<Span> out;
    if (root_ == before.root_) return out;
    const Root &a = *before.root_, &b = *root_;
    std::unordered_map<const Chunk*, std::size_t> where;
    where.reserve(a.chunks.size());
    for (std::size_t c = 0; c < a.chunks.size(); ++c) where.emplace(a.chunks[c].get(), c);
    std::size_t ai = 0, bi = 0;  // the next chunk of each not yet matched
    auto flush = [&](std::size_t aEnd, std::size_t bEnd) {
      const std::size_t from = ai == 0 ? 0 : a.ends[ai - 1], to = aEnd == 0 ? 0 : a.ends[aEnd - 1];
      const std::size_t at = bi == 0 ? 0 : b.ends[bi - 1], end = bEnd == 0 ? 0 : b.ends[bEnd - 1];
      if (to > from || end > at) out.push_back({from, to - from, at, end - at});
    };
    for (std::size_t c = 0; c < b.chunks.size(); ++c) {
      const auto it = where.find(b.chunks[c].get());
      if (it == where.end() || it->second < ai) continue;
      flush(it->second, c);
      ai = it->second + 1;
      bi = c + 1;
    }
    flush(a.chunks.size(), b.chunks.size());
    return out;
  }

  // `fresh` as a list that takes every chunk of `basis` whose items it holds at the same
  // place, or `basis` itself when the two are equal: a re-read then costs its listeners one
  // identity test. Meant for the thread that read `fresh`.
  static SharedList sharing(std::vector<T> fresh, const SharedList& basis) {
    const Root& b = *basis.root_;
    if (b.chunks.empty()) return SharedList(std::move(fresh));
    auto r = std::make_shared<Root>();
    std::size_t p = 0;
    bool all = true;
    for (const auto& c : b.chunks) {
      const std::size_t m = c->items.size();
      if (p + m > fresh.size()) break;
      auto from = fresh.begin() + static_cast<std::ptrdiff_t>(p);
      if (std::equal(c->items.begin(), c->items.end(), from)) {
        r->chunks.push_back(c);
      } else {
        all = false;
        r->chunks.push_back(
            makeChunk(std::make_move_iterator(from),
                      std::make_move_iterator(from + static_cast<std::ptrdiff_t>(m))));
      }
      p += m;
    }
    if (all && p == fresh.size() && r->chunks.size() == b.chunks.size()) return basis;
    for (; p < fresh.size(); p += kChunk) {
      auto from = fresh.begin() + static_cast<std::ptrdiff_t>(p);
      auto to = fresh.begin() + static_cast<std::ptrdiff_t>(std::min(p + kChunk, fresh.size()));
      r->chunks.push_back(makeChunk(std::make_move_iterator(from), std::make_move_iterator(to)));
    }
    refreshEnds(*r, 0);
    return SharedList(std::move(r));
  }

 private:
  explicit SharedList(std::shared_ptr<const Root> root) : root_(std::move(root)) {}

  template <class It>
  static ChunkPtr makeChunk(It from, It to) {
    auto c = std::make_shared<Chunk>();
    c->items.assign(from, to);
    if constexpr (detail::HasId<T>) {
      c->ids.reserve(c->items.size());
      for (const auto& t : c->items) c->ids.push_back(t.id);
      indexIds(*c);
    }
    return c;
  }
  // Sorts the offsets by id and takes the range, after `ids` changed.
  static void indexIds(Chunk& c) {
    c.byId.resize(c.ids.size());
    for (std::size_t o = 0; o < c.ids.size(); ++o) c.byId[o] = static_cast<std::uint16_t>(o);
    std::sort(c.byId.begin(), c.byId.end(), [&ids = c.ids](std::uint16_t a, std::uint16_t b) {
      return ids[a] != ids[b] ? ids[a] < ids[b] : a < b;
    });
    c.minId = c.ids.empty() ? 0 : c.ids[c.byId.front()];
    c.maxId = c.ids.empty() ? -1 : c.ids[c.byId.back()];
  }
  // The offsets of the chunk's items with this id, in order.
  static std::pair<std::vector<std::uint16_t>::const_iterator,
                   std::vector<std::uint16_t>::const_iterator>
  idRun(const Chunk& c, std::int64_t id) {
    auto from = std::lower_bound(c.byId.begin(), c.byId.end(), id,
                                 [&c](std::uint16_t o, std::int64_t v) { return c.ids[o] < v; });
    auto to = from;
    while (to != c.byId.end() && c.ids[*to] == id) ++to;
    return {from, to};
  }
  static std::shared_ptr<const Root> build(std::vector<T> items) {
    if (items.empty()) return none();
    auto r = std::make_shared<Root>();
    for (std::size_t p = 0; p < items.size(); p += kChunk) {
      auto from = items.begin() + static_cast<std::ptrdiff_t>(p);
      auto to = items.begin() + static_cast<std::ptrdiff_t>(std::min(p + kChunk, items.size()));
      r->chunks.push_back(makeChunk(std::make_move_iterator(from), std::make_move_iterator(to)));
    }
    refreshEnds(*r, 0);
    return r;
  }
  static const std::shared_ptr<const Root>& none() {
    static const std::shared_ptr<const Root> nothing = std::make_shared<const Root>();
    return nothing;
  }
  std::shared_ptr<Root> copyRoot() const {
    auto r = std::make_shared<Root>();
    r->chunks = root_->chunks;
    r->ends = root_->ends;
    r->ranges = root_->ranges;
    return r;
  }
  static void refreshEnds(Root& r, std::size_t from) {
    r.ends.resize(r.chunks.size());
    r.ranges.resize(r.chunks.size());
    std::size_t e = from == 0 ? 0 : r.ends[from - 1];
    for (std::size_t c = from; c < r.chunks.size(); ++c) {
      r.ends[c] = e += r.chunks[c]->items.size();
      r.ranges[c] = {r.chunks[c]->minId, r.chunks[c]->maxId};
    }
  }
  static void splitIfLarge(Root& r, std::size_t c) {
    const Chunk& big = *r.chunks[c];
    if (big.items.size() < 2 * kChunk) return;
    const auto half = static_cast<std::ptrdiff_t>(big.items.size() / 2);
    auto left = makeChunk(big.items.begin(), big.items.begin() + half);
    auto right = makeChunk(big.items.begin() + half, big.items.end());
    r.chunks[c] = std::move(left);
    r.chunks.insert(r.chunks.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(right));
  }
  // An emptied chunk goes; a small one joins its next neighbour when both fit in one chunk.
  static void mergeIfSmall(Root& r, std::size_t c) {
    if (r.chunks[c]->items.empty()) {
      r.chunks.erase(r.chunks.begin() + static_cast<std::ptrdiff_t>(c));
      return;
    }
    if (c + 1 >= r.chunks.size()) return;
    const Chunk &a = *r.chunks[c], &b = *r.chunks[c + 1];
    if (a.items.size() + b.items.size() > kChunk / 2) return;
    auto joined = std::make_shared<Chunk>(a);
    joined->items.insert(joined->items.end(), b.items.begin(), b.items.end());
    joined->ids.insert(joined->ids.end(), b.ids.begin(), b.ids.end());
    if constexpr (detail::HasId<T>) indexIds(*joined);
    r.chunks[c] = std::move(joined);
    r.chunks.erase(r.chunks.begin() + static_cast<std::ptrdiff_t>(c) + 1);
  }
  std::size_t start(std::size_t c) const { return c == 0 ? 0 : root_->ends[c - 1]; }
  // Chunk and offset of index i; throws std::out_of_range outside the list.
  std::pair<std::size_t, std::size_t> locate(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("RangeError: index out of range");
    const auto& ends = root_->ends;
    const auto c =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
    return {c, i - start(c)};
  }

  std::shared_ptr<const Root> root_;
};

// Whether V is a SharedList (whose copies cost nothing).
template <class V>
inline constexpr bool kSharesChunks = false;
template <class T>
inline constexpr bool kSharesChunks<SharedList<T>> = true;

}  // namespace tw
