#include "penwright/find/search_engine.h"

#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <functional>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace tw::penwright::find {

namespace {

// A regular expression is matched over windows of this many UTF-16 units (grown while a match
// runs past a window's end), with a step budget per call that grows with the window.
constexpr int kWindow = 0x10000;
constexpr std::uint32_t kBaseSteps = 10'000'000;
constexpr std::uint32_t kStepsPerUnit = 64;
// Cancellation is checked between windows and after this many matches.
constexpr int kMatchesPerCheck = 1024;
constexpr std::size_t kJitStackMax = 1 << 20;

using OnMatch = std::function<void(int start, int end)>;

bool cancelled(const CancelToken& token, int generation) {
  return token && token->load(std::memory_order_relaxed) != generation;
}

// The owner of one compiled expression and its match state.
class Compiled {
 public:
  Compiled(const QString& pattern, bool caseSensitive) {
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
    // UTF so a surrogate pair is one character; no UCP, so \w, \d and \b stay ASCII. "^" also
    // matches on the empty line after a final line break.
    std::uint32_t options =
        PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (!caseSensitive) options |= PCRE2_CASELESS;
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
  }
  ~Compiled() {
    if (stack_) pcre2_jit_stack_free(stack_);
    if (context_) pcre2_match_context_free(context_);
    if (data_) pcre2_match_data_free(data_);
    if (code_) pcre2_code_free(code_);
  }
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;

  bool valid() const { return code_ != nullptr; }

  SearchStatus scan(QStringView text, const CancelToken& token, int generation,
                    const OnMatch& onMatch) {
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.utf16());
    const int n = static_cast<int>(text.size());
    int pos = 0;
    int windowEnd = 0;
    int sinceCheck = 0;
    while (pos <= n) {
      if (cancelled(token, generation)) return SearchStatus::cancelled;
      if (windowEnd <= pos) windowEnd = std::min(n, pos + kWindow);
      // A window never ends between the halves of a surrogate pair.
      if (windowEnd < n && text[windowEnd - 1].isHighSurrogate()) ++windowEnd;
      const bool last = windowEnd >= n;
      pcre2_set_match_limit(context_, kBaseSteps + kStepsPerUnit * (windowEnd - pos));
      const int rc =
          pcre2_match(code_, subject, static_cast<PCRE2_SIZE>(windowEnd),
                      static_cast<PCRE2_SIZE>(pos), last ? 0 : PCRE2_PARTIAL_HARD, data_, context_);
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_);
      if (rc >= 0) {
        const int s = static_cast<int>(ov[0]);
        const int e = std::max(static_cast<int>(ov[1]), s);
        onMatch(s, e);
        pos = e > s ? e
                    : e + (e + 1 < n && text[e].isHighSurrogate() && text[e + 1].isLowSurrogate()
                               ? 2
                               : 1);
        if (++sinceCheck >= kMatchesPerCheck) {
          sinceCheck = 0;
          if (cancelled(token, generation)) return SearchStatus::cancelled;
        }
        continue;
      }
      if (rc == PCRE2_ERROR_NOMATCH) {
        if (last) break;
        pos = windowEnd;
        continue;
      }
      if (rc == PCRE2_ERROR_PARTIAL) {
        // A match may run past the window: go on from its start over twice the span.
        pos = static_cast<int>(ov[0]);
        windowEnd = std::min(n, pos + 2 * std::max(windowEnd - pos, kWindow));
        continue;
      }
      return SearchStatus::tooComplex;  // a step, stack or heap limit
    }
    return SearchStatus::ok;
  }

 private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
  pcre2_match_context* context_ = nullptr;
  pcre2_jit_stack* stack_ = nullptr;
};

SearchStatus scanLiteral(QStringView text, const SearchQuery& query, const CancelToken& token,
                         int generation, const OnMatch& onMatch) {
  const Qt::CaseSensitivity cs = query.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const QStringView needle(query.text);
  const int length = static_cast<int>(needle.size());
  int sinceCheck = 0;
  for (qsizetype at = text.indexOf(needle, 0, cs); at >= 0;
       at = text.indexOf(needle, at + length, cs)) {
    onMatch(static_cast<int>(at), static_cast<int>(at) + length);
    if (++sinceCheck >= kMatchesPerCheck) {
      sinceCheck = 0;
      if (cancelled(token, generation)) return SearchStatus::cancelled;
    }
  }
  return SearchStatus::ok;
}

SearchStatus scan(QStringView text, const SearchQuery& query, const CancelToken& token,
                  int generation, const OnMatch& onMatch) {
  if (query.text.isEmpty()) return SearchStatus::ok;
  if (cancelled(token, generation)) return SearchStatus::cancelled;
  if (!query.isRegex) return scanLiteral(text, query, token, generation, onMatch);
  Compiled compiled(query.text, query.caseSensitive);
  if (!compiled.valid()) return SearchStatus::invalidPattern;
  return compiled.scan(text, token, generation, onMatch);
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
  const int limit = std::max(limits.storeLimit, 1);
  const int anchor = std::max(limits.anchor, 0);
  ForwardScalars scalars(text);
  std::deque<std::pair<int, int>> before;  // the latest matches before the anchor (scalars)
  std::vector<std::pair<int, int>> after;
  int beforeCount = 0;
  result.status = scan(text, query, token, generation, [&](int s, int e) {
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
                       const CancelToken& token, int generation) {
  Replacement r;
  int copied = 0;
  r.status = scan(text, query, token, generation, [&](int s, int e) {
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
