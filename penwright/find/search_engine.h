// The find engine: every match of a query over one text, as scalar ranges. A literal query is
// searched as the exact text (it is the regular expression with every metacharacter escaped);
// a regular expression runs over short windows of the text under a step budget and a deadline,
// with the cancellation token looked at every few steps, so neither a long text nor a pattern
// that backtracks without end ties up the thread it runs on. Pure functions over copied inputs:
// they run on the UI thread for small texts and on a worker above kBackgroundTextSize.
#pragma once

#include <QString>
#include <QStringView>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw::penwright::find {

struct SearchQuery {
  QString text;
  bool isRegex = false;
  bool caseSensitive = false;
  bool operator==(const SearchQuery&) const = default;
};

enum class SearchStatus {
  ok,
  invalidPattern,  // the expression does not compile
  tooComplex,      // the expression ran past its step budget on this text
  timedOut,        // the search ran past its deadline
  cancelled,       // the token moved on: nobody wants this result
};

// A search stores at most `storeLimit` matches but counts every one. The stored ones are a
// contiguous run of the whole sequence around `anchor` (a scalar offset): up to half the limit
// before it, the rest from the first match at or after it.
// A search that is not done within `budget` ends timedOut.
inline constexpr std::chrono::milliseconds kSearchBudget{4000};
struct SearchLimits {
  int storeLimit = 100000;
  int anchor = 0;
  std::chrono::milliseconds budget = kSearchBudget;
};

// A cancellation token shared by the owner and its running searches: a search started at
// generation g gives up as soon as the token no longer holds g.
using CancelToken = std::shared_ptr<std::atomic<int>>;

struct SearchResult {
  SearchStatus status = SearchStatus::ok;
  std::vector<std::int32_t> matches;  // start0, end0, start1, end1, … scalar offsets, ascending
  int total = 0;                      // every match of the text, stored or not
  int firstIndex = 0;                 // the index (in the whole sequence) of the first stored match
  bool complete() const { return total * 2 == static_cast<int>(matches.size()); }
};

// The query as the expression the engine compiles: a literal one with every metacharacter
// escaped.
QString patternFor(const SearchQuery& query);
// Whether the query compiles (a literal one always does); cheap enough for every keystroke.
SearchStatus checkQuery(const SearchQuery& query);

// Every match of the query in `text`, scanned in order; after an empty match the scan goes on
// one character further. `^` and `$` match at line breaks, "." matches no line break. An empty
// query matches nothing. With a token, the search stops (status cancelled) once the token
// differs from `generation`.
SearchResult search(QStringView text, const SearchQuery& query, const SearchLimits& limits = {},
                    const CancelToken& token = nullptr, int generation = 0);

// Every match of the query replaced by `replacement` taken literally ("$1" stays the two
// characters "$1"), in one pass that keeps no match list. The matches cover [start, end) of the
// text (UTF-16 units); `middle` is what replaces that span, so an editor applies it as one edit.
struct Replacement {
  SearchStatus status = SearchStatus::ok;
  int count = 0;
  int start = 0;
  int end = 0;
  QString middle;
  // The whole new text.
  QString apply(QStringView text) const;
};
Replacement replaceAll(QStringView text, const SearchQuery& query, const QString& replacement,
                       std::chrono::milliseconds budget = kSearchBudget,
                       const CancelToken& token = nullptr, int generation = 0);

}  // namespace tw::penwright::find
