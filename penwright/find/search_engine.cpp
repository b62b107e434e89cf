#include "penwright/find/search_engine.h"

#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace tw::penwright::find {

namespace {

// A regular expression is matched over short windows of the text, so no single call tries
// many starts. Each start first runs compiled without callouts under a small step limit; a
// window where a start passes it runs again compiled with a callout at every item, which counts
// steps against the search's budget and checks the deadline and the token as it goes. A match
// running past its window is followed from its start alone (anchored) over a growing span, so a
// grown window never multiplies the starts either. A call without callouts is looked at only
// when it returns: its starts times their step limit (half a million steps, a few milliseconds)
// is what a search may run past its deadline or its cancellation.
constexpr int kWindow = 256;
constexpr std::uint32_t kFastStepsPerStart = 2'000;
constexpr std::uint64_t kGuardedBaseSteps = 4'000'000;
constexpr std::uint64_t kGuardedStepsPerUnit = 8;
// The guarded matcher looks at the clock and the token after this many steps.
constexpr std::uint32_t kStepsPerCheck = 1024;
// The literal scan checks the token and the clock after this many matches.
constexpr int kMatchesPerCheck = 1024;
constexpr std::size_t kJitStackMax = 1 << 20;

using OnMatch = std::function<void(int start, int end)>;
using Clock = std::chrono::steady_clock;

bool cancelled(const CancelToken& token, int generation) {
  return token && token->load(std::memory_order_relaxed) != generation;
}

// What stops a scan: the token, the clock and, for the guarded matcher, its steps.
struct Guard {
  const CancelToken& token;
  int generation;
  Clock::time_point deadline;
  std::uint64_t stepsLeft = 0;
  std::uint32_t sinceCheck = 0;
  std::uint32_t sinceClock = 0;
  SearchStatus verdict = SearchStatus::ok;

  // ok, or why the scan ends now.
  SearchStatus check() {
    if (cancelled(token, generation)) return verdict = SearchStatus::cancelled;
    if (Clock::now() >= deadline) return verdict = SearchStatus::timedOut;
    return SearchStatus::ok;
  }
  // The same from within the matcher, where it runs every kStepsPerCheck steps: the clock is
  // read at every 16th call.
  SearchStatus checkInMatcher() {
    if (cancelled(token, generation)) return verdict = SearchStatus::cancelled;
    if ((++sinceClock & 15) == 1 && Clock::now() >= deadline)
      return verdict = SearchStatus::timedOut;
    return SearchStatus::ok;
  }
};

int guardCallout(pcre2_callout_block*, void* data) {
  auto* guard = static_cast<Guard*>(data);
  if (guard->stepsLeft == 0) {
    guard->verdict = SearchStatus::tooComplex;
    return PCRE2_ERROR_CALLOUT;
  }
  --guard->stepsLeft;
  if (++guard->sinceCheck < kStepsPerCheck) return 0;
  guard->sinceCheck = 0;
  return guard->checkInMatcher() == SearchStatus::ok ? 0 : PCRE2_ERROR_CALLOUT;
}

// One compiled expression with its match state.
class Code {
 public:
  Code(const QString& pattern, bool caseSensitive, bool guarded) {
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
    // UTF so a surrogate pair is one character; no UCP, so \w, \d and \b stay ASCII. "^" also
    // matches on the empty line after a final line break.
    std::uint32_t options =
        PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (!caseSensitive) options |= PCRE2_CASELESS;
    if (guarded) options |= PCRE2_AUTO_CALLOUT;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code_ =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                      static_cast<PCRE2_SIZE>(pattern.size()), options, &error, &errorOffset, cc);
    pcre2_compile_context_free(cc);
    if (!code_) return;
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    context_ = pcre2_match_context_create(nullptr);
    stack_ = pcre2_jit_stack_create(32 * 1024, kJitStackMax, nullptr);
    if (stack_) pcre2_jit_stack_assign(context_, nullptr, stack_);
    pcre2_set_heap_limit(context_, 64 * 1024);  // KiB
    pcre2_set_match_limit(context_, guarded ? UINT32_MAX : kFastStepsPerStart);
  }
  ~Code() {
    if (stack_) pcre2_jit_stack_free(stack_);
    if (context_) pcre2_match_context_free(context_);
    if (data_) pcre2_match_data_free(data_);
    if (code_) pcre2_code_free(code_);
  }
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;

  bool valid() const { return code_ != nullptr; }
  void setGuard(Guard* guard) { pcre2_set_callout(context_, guardCallout, guard); }

  int match(QStringView text, int end, int from, std::uint32_t options) {
    return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.utf16()),
                       static_cast<PCRE2_SIZE>(end), static_cast<PCRE2_SIZE>(from), options, data_,
                       context_);
  }
  std::pair<int, int> found() const {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_);
    return {static_cast<int>(ov[0]), static_cast<int>(ov[1])};
  }

 private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
  pcre2_match_context* context_ = nullptr;
  pcre2_jit_stack* stack_ = nullptr;
};

bool limitHit(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
         rc == PCRE2_ERROR_NOMEMORY;
}

class Compiled {
 public:
  Compiled(const QString& pattern, bool caseSensitive)
      : pattern_(pattern), caseSensitive_(caseSensitive), fast_(pattern, caseSensitive, false) {}

  bool valid() const { return fast_.valid(); }

  SearchStatus scan(QStringView text, Guard& guard, const OnMatch& onMatch) {
    const int n = static_cast<int>(text.size());
    guard.stepsLeft = kGuardedBaseSteps + kGuardedStepsPerUnit * static_cast<std::uint64_t>(n);
    int pos = 0;
    while (pos <= n) {
      if (guard.check() != SearchStatus::ok) return guard.verdict;
      int windowEnd = std::min(n, pos + kWindow);
      // A window never ends between the halves of a surrogate pair.
      if (windowEnd < n && text[windowEnd - 1].isHighSurrogate()) ++windowEnd;
      int rc = match(text, windowEnd, pos, 0, guard);
      if (rc == PCRE2_ERROR_PARTIAL) {
        // A match may run past the window: follow it from its start alone over twice the span.
        const int start = found().first;
        int span = std::max(2 * (windowEnd - start), 2 * kWindow);
        for (;;) {
          if (guard.check() != SearchStatus::ok) return guard.verdict;
          const int end = static_cast<int>(std::min<qint64>(n, qint64(start) + span));
          rc = match(text, end, start, PCRE2_ANCHORED, guard);
          if (rc != PCRE2_ERROR_PARTIAL) break;
          span *= 2;
        }
        if (rc == PCRE2_ERROR_NOMATCH) {
          pos = stepPast(text, start);
          continue;
        }
      }
      if (rc >= 0) {
        const auto [s, e0] = found();
        const int e = std::max(e0, s);
        onMatch(s, e);
        pos = e > s ? e : stepPast(text, e);
        continue;
      }
      if (rc == PCRE2_ERROR_NOMATCH) {
        if (windowEnd >= n) break;
        pos = windowEnd;
        continue;
      }
      if (rc == PCRE2_ERROR_CALLOUT) return guard.verdict;
      return SearchStatus::tooComplex;  // a stack or heap limit
    }
    return SearchStatus::ok;
  }

 private:
  static int stepPast(QStringView text, int at) {
    const int n = static_cast<int>(text.size());
    return at + (at + 1 < n && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1);
  }

  // One call of the matcher: the fast code, and the guarded one when a start runs past the
  // fast step limit. A window that is not the text's end is matched with hard partial matching.
  int match(QStringView text, int end, int from, std::uint32_t options, Guard& guard) {
    if (end < text.size()) options |= PCRE2_PARTIAL_HARD;
    options |= PCRE2_NO_UTF_CHECK;
    last_ = &fast_;
    const int rc = fast_.match(text, end, from, options);
    if (!limitHit(rc)) return rc;
    if (!guarded_) {
      guarded_ = std::make_unique<Code>(pattern_, caseSensitive_, true);
      if (!guarded_->valid()) return PCRE2_ERROR_MATCHLIMIT;
    }
    guarded_->setGuard(&guard);
    last_ = guarded_.get();
    return guarded_->match(text, end, from, options);
  }
  std::pair<int, int> found() const { return last_->found(); }

  QString pattern_;
  bool caseSensitive_;
  Code fast_;
  std::unique_ptr<Code> guarded_;
  Code* last_ = &fast_;
};

// A literal is looked for over chunks of the text, so the token and the clock are seen often
// even where nothing matches.
constexpr qsizetype kLiteralChunk = 1 << 18;

SearchStatus scanLiteral(QStringView text, const SearchQuery& query, Guard& guard,
                         const OnMatch& onMatch) {
  const Qt::CaseSensitivity cs = query.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const QStringView needle(query.text);
  const qsizetype length = needle.size();
  int sinceCheck = 0;
  qsizetype from = 0;
  while (from + length <= text.size()) {
    if (guard.check() != SearchStatus::ok) return guard.verdict;
    const qsizetype chunkEnd = std::min(text.size(), from + kLiteralChunk + length);
    const QStringView chunk = text.left(chunkEnd);
    qsizetype at = chunk.indexOf(needle, from, cs);
    for (; at >= 0; at = chunk.indexOf(needle, at + length, cs)) {
      onMatch(static_cast<int>(at), static_cast<int>(at + length));
      from = at + length;
      if (++sinceCheck >= kMatchesPerCheck) {
        sinceCheck = 0;
        if (guard.check() != SearchStatus::ok) return guard.verdict;
      }
    }
    if (chunkEnd >= text.size()) break;
    // A match may still start in the last length - 1 units of this chunk.
    from = std::max(from, chunkEnd - length + 1);
  }
  return SearchStatus::ok;
}

SearchStatus scan(QStringView text, const SearchQuery& query, Guard& guard,
                  const OnMatch& onMatch) {
  if (query.text.isEmpty()) return SearchStatus::ok;
  if (guard.check() != SearchStatus::ok) return guard.verdict;
  if (!query.isRegex) return scanLiteral(text, query, guard, onMatch);
  Compiled compiled(query.text, query.caseSensitive);
  if (!compiled.valid()) return SearchStatus::invalidPattern;
  return compiled.scan(text, guard, onMatch);
}

// UTF-16 indexes to scalar offsets for ascending indexes, in one forward pass: a low surrogate
// right after a high one adds no scalar. The loop has no branch, so it vectorises.
class ForwardScalars {
 public:
  explicit ForwardScalars(QStringView text) : data_(text.utf16()), size_(text.size()) {}
  int at(int unit) {
    unit = std::clamp(unit, 0, static_cast<int>(size_));
    int pairs = 0;
    for (int i = std::max(unit_, 1); i < unit; ++i)
      pairs += ((data_[i] & 0xFC00) == 0xDC00) & ((data_[i - 1] & 0xFC00) == 0xD800);
    // A pair split by the index counts once, as a scalar that starts before it.
    scalar_ += (unit - unit_) - pairs;
    unit_ = unit;
    return scalar_;
  }

 private:
  const char16_t* data_;
  qsizetype size_;
  int unit_ = 0;
  int scalar_ = 0;
};

}  // namespace

QString patternFor(const SearchQuery& query) {
  return query.isRegex ? query.text : QRegularExpression::escape(query.text);
}

SearchStatus checkQuery(const SearchQuery& query) {
  if (!query.isRegex || query.text.isEmpty()) return SearchStatus::ok;
  return Compiled(query.text, query.caseSensitive).valid() ? SearchStatus::ok
                                                           : SearchStatus::invalidPattern;
}

SearchResult search(QStringView text, const SearchQuery& query, const SearchLimits& limits,
                    const CancelToken& token, int generation) {
  SearchResult result;
  Guard guard{token, generation, Clock::now() + limits.budget};
  const int limit = std::max(limits.storeLimit, 1);
  const int anchor = std::max(limits.anchor, 0);
  ForwardScalars scalars(text);
  std::deque<std::pair<int, int>> before;  // the latest matches before the anchor (scalars)
  std::vector<std::pair<int, int>> after;
  int beforeCount = 0;
  result.status = scan(text, query, guard, [&](int s, int e) {
    ++result.total;
    const int ss = scalars.at(s);
    if (ss < anchor) {
      ++beforeCount;
      before.emplace_back(ss, scalars.at(e));
      if (static_cast<int>(before.size()) > limit) before.pop_front();
    } else if (static_cast<int>(after.size()) < limit) {
      after.emplace_back(ss, scalars.at(e));
    }
  });
  if (result.status != SearchStatus::ok) {
    result.total = 0;
    return result;
  }
  // Half the store for the matches before the anchor, more when fewer follow it.
  const int keepBefore = std::min(static_cast<int>(before.size()),
                                  std::max(limit / 2, limit - static_cast<int>(after.size())));
  const int keepAfter = std::min(static_cast<int>(after.size()), limit - keepBefore);
  result.matches.reserve(2 * static_cast<std::size_t>(keepBefore + keepAfter));
  for (auto it = before.end() - keepBefore; it != before.end(); ++it) {
    result.matches.push_back(it->first);
    result.matches.push_back(it->second);
  }
  for (int i = 0; i < keepAfter; ++i) {
    result.matches.push_back(after[i].first);
    result.matches.push_back(after[i].second);
  }
  result.firstIndex = beforeCount - keepBefore;
  return result;
}

QString Replacement::apply(QStringView text) const {
  if (count == 0) return text.toString();
  QString out;
  out.reserve(text.size() - (end - start) + middle.size());
  out += text.left(start);
  out += middle;
  out += text.mid(end);
  return out;
}

Replacement replaceAll(QStringView text, const SearchQuery& query, const QString& replacement,
                       std::chrono::milliseconds budget, const CancelToken& token, int generation) {
  Replacement r;
  Guard guard{token, generation, Clock::now() + budget};
  int copied = 0;
  r.status = scan(text, query, guard, [&](int s, int e) {
    if (r.count++ == 0) {
      r.start = s;
      copied = s;
    }
    r.middle += text.mid(copied, s - copied);
    r.middle += replacement;
    copied = e;
    r.end = e;
  });
  if (r.status != SearchStatus::ok) return Replacement{r.status, 0, 0, 0, {}};
  return r;
}

}  // namespace tw::penwright::find
