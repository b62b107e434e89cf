// MonitorList: the state of a page that follows a bounded runtime list (requests, DNS queries,
// logs): the held entries, keyword chips, search text and the follow-the-end flag, and the
// entries they let through. Search texts are built once per entry and kept by sequence number.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/search_query.h"
#include "common/held_record_list.h"
#include "models/app/list_view_state.h"

namespace tw {

// `Held` keeps the entries (HeldRecordList, or a list with the same face).
template <class T, class Held = HeldRecordList<T>>
class MonitorList {
 public:
  struct Shown {
    std::uint64_t sequence;
    const T* record;
  };

  explicit MonitorList(size_t holdLimit) : held_(holdLimit) {}

  // A new value of the runtime list.
  void setList(const FixedList<T>& runtime) {
    held_.update(runtime, following_);
    refilter();
  }
  // A published value of the runtime list, shown from the next setList on; a held list that
  // copies lines as they come (HeldLogList) copies them now, while the list still has them.
  void take(const FixedList<T>& runtime) {
    if constexpr (requires { held_.take(runtime); }) held_.take(runtime);
  }
  void setKeywords(std::vector<std::string> keywords) {
    keywords_ = std::move(keywords);
    refilter();
  }
  void search(std::string query) {
    query_ = std::move(query);
    refilter();
  }
  // What a page shows of each search field (its secrets masked): the search matches that, so
  // typing a secret finds no line that shows it masked.
  void setShownText(std::function<std::string(const std::string&)> shown) {
    shownText_ = std::move(shown);
    texts_.clear();
    refilter();
  }
  void stopFollowing() { following_ = false; }
  void resumeFollowing(const FixedList<T>& runtime) {
    following_ = true;
    setList(runtime);
  }

  bool following() const { return following_; }
  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::string& query() const { return query_; }
  bool searching() const { return !keywords_.empty() || SearchQuery(query_).hasTerms(); }
  const Held& held() const { return held_; }
  // The entries that pass the chips and the search, oldest first.
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void refilter() {
    const auto items = held_.items();
    items_ = items;
    const SearchQuery search(query_);
    std::unordered_map<std::uint64_t, std::string> texts;
    shown_.clear();
    shown_.reserve(items->size());
    for (size_t i = 0; i < items->size(); ++i) {
      const T& record = (*items)[i];
      const std::uint64_t sequence = held_.sequenceAt(i);
      if (!keywords_.empty() && !detail::keywordsPass(record, keywords_)) continue;
      if (search.hasTerms()) {
        auto it = texts_.find(sequence);
        if (it == texts_.end())
          it = texts_.emplace(sequence, SearchQuery::joinFields(searchFieldsOf(record))).first;
        const bool match = search.matchesJoined(it->second);
        texts.emplace(sequence, std::move(it->second));
        if (!match) continue;
      }
      shown_.push_back(Shown{sequence, &record});
    }
    // Only the texts of entries still held survive, so the cache never outgrows the list.
    if (search.hasTerms()) texts_ = std::move(texts);
  }

  SearchFields searchFieldsOf(const T& record) const {
    SearchFields fields = record.searchFields();
    if (shownText_)
      for (auto& field : fields)
        if (field) field = shownText_(*field);
    return fields;
  }

  Held held_;
  // Keeps the records shown_ points into.
  std::shared_ptr<const typename Held::Records> items_;
  std::vector<std::string> keywords_;
  std::string query_;
  bool following_ = true;
  std::vector<Shown> shown_;
  std::unordered_map<std::uint64_t, std::string> texts_;
  std::function<std::string(const std::string&)> shownText_;
};

}  // namespace tw
