// TrackerInfosState, DnsQueriesState, LogsState: a monitoring list with its filter chips and
// search.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/search_query.h"
#include "models/app/dns_query.h"
#include "models/app/log_entry.h"
#include "models/app/tracker_info.h"

namespace tw {

namespace detail {
// A tracker passes when each keyword equals its process name or an entry of its chains; different
// keywords may match in different places. With no keywords all_of is true, so nothing is dropped.
inline bool keywordsPass(const TrackerInfo& t, const std::vector<std::string>& keywords) {
  return std::all_of(keywords.begin(), keywords.end(), [&](const std::string& k) {
    return k == t.metadata.process ||
           std::find(t.chains.begin(), t.chains.end(), k) != t.chains.end();
  });
}
inline bool keywordsPass(const DnsQuery& q, const std::vector<std::string>& keywords) {
  const auto tags = q.tags();
  return std::all_of(keywords.begin(), keywords.end(), [&](const std::string& k) {
    return std::find(tags.begin(), tags.end(), k) != tags.end();
  });
}
// An entry has one level, so it passes only if each keyword is that level's name; two different
// keywords together let no entry through.
inline bool keywordsPass(const Log& l, const std::vector<std::string>& keywords) {
  const auto level = Enum<LogLevel>::name(l.logLevel);
  return std::all_of(keywords.begin(), keywords.end(),
                     [&](const std::string& k) { return k == level; });
}
}  // namespace detail

// The records are shared, not copied: an unfiltered list() hands back the same vector.
template <class T>
struct ListViewState {
  // Starts as an empty vector, not null, because list() dereferences it as soon as a filter is
  // set.
  std::shared_ptr<const std::vector<T>> items = std::make_shared<const std::vector<T>>();
  std::vector<std::string> keywords;
  std::string query;
  bool autoScrollToEnd = true;

  bool operator==(const ListViewState& o) const {
    // The pointer test comes first, so states sharing one vector skip the comparison record by
    // record.
    const bool sameItems = items == o.items || (items && o.items && *items == *o.items);
    return sameItems && keywords == o.keywords && query == o.query &&
           autoScrollToEnd == o.autoScrollToEnd;
  }

  bool isSearching() const { return !keywords.empty() || SearchQuery(query).hasTerms(); }

  // `cache` keeps joined search texts per record object (connections and logs are re-filtered
  // at every keystroke); DNS queries pass none.
  std::shared_ptr<const std::vector<T>> list(SearchCache* cache = nullptr) const {
    const SearchQuery search(query);
    // This is the negation of isSearching(); a query without terms counts as no filter.
    if (keywords.empty() && !search.hasTerms()) return items;
    auto out = std::make_shared<std::vector<T>>();
    for (const T& item : *items) {
      if (!detail::keywordsPass(item, keywords)) continue;
      if (search.hasTerms()) {
        // The cache key is the record's address inside `items`, so the loop must take records by
        // reference; the address of a loop copy would not identify the record.
        const std::string* text = cache ? cache->find(&item) : nullptr;
        // Declared outside the miss branch because, without a cache, `text` points to it until
        // matchesJoined() has run.
        std::string local;
        if (!text) {
          local = SearchQuery::joinFields(item.searchFields());
          text = cache ? &cache->put(&item, std::move(local)) : &local;
        }
        if (!search.matchesJoined(*text)) continue;
      }
      out->push_back(item);
    }
    return out;
  }
};

using TrackerInfosState = ListViewState<TrackerInfo>;
using DnsQueriesState = ListViewState<DnsQuery>;
using LogsState = ListViewState<Log>;

}  // namespace tw
