/*
 * Scores labels against a typed prefix and returns the best ones. completionScore sorts a label
 * into one of three match classes by a base of 3000, 2000 or 1000, and rankSuggestions drops
 * duplicates, scores the rest and orders only as many as it returns. completeFrom wraps that
 * result for a source.
 */
#include "penwright/completion/completion_matcher.h"

#include <algorithm>
#include <unordered_set>

namespace tw::penwright {

namespace {

// The second test excludes digits and other characters without case, which equal both their own
// forms.
bool isLower(QChar c) { return c.toLower() == c && c.toUpper() != c; }
bool isUpper(QChar c) { return c.toUpper() == c && c.toLower() != c; }

// A segment starts after "-", "_" or ".", or at a lower-to-upper change.
bool startsSegment(QStringView label, int i) {
  const QChar before = label[i - 1];
  if (before == u'-' || before == u'_' || before == u'.') return true;
  return isLower(before) && isUpper(label[i]);
}

}  // namespace

// For "getValue", "get" scores 3000 - 8 + 100 = 3092, "va" matches at index 3 for 2000 - 3 - 8 =
// 1989, and "gv" matches loosely for 1000 - 8 = 992. The classes stay apart only while labels are
// far shorter than 1000 characters.
std::optional<int> completionScore(QStringView label, QStringView prefix) {
  if (prefix.isEmpty()) return 0;
  // Character by character, without building lower-case copies: this runs for every candidate.
  const auto same = [](QChar a, QChar b) { return a == b || a.toLower() == b.toLower(); };
  const auto matchesAt = [&](qsizetype at) {
    if (label.size() - at < prefix.size()) return false;
    for (qsizetype k = 0; k < prefix.size(); ++k)
      if (!same(label[at + k], prefix[k])) return false;
    return true;
  };
  const int length = static_cast<int>(label.size());
  if (matchesAt(0)) return 3000 - length + (label.startsWith(prefix) ? 100 : 0);
  for (int i = 1; i < length; ++i)
    if (startsSegment(label, i) && matchesAt(i)) return 2000 - i - length;
  // A loose match must begin at the label's first character; the remaining ones are taken greedily
  // in order.
  if (length > 0 && same(label[0], prefix[0])) {
    qsizetype matched = 1;
    for (int i = 1; i < length && matched < prefix.size(); ++i)
      if (same(label[i], prefix[matched])) ++matched;
    if (matched == prefix.size()) return 1000 - length;
  }
  return std::nullopt;
}

std::vector<PenwrightSuggestion> rankSuggestions(
    QStringView prefix, const std::vector<PenwrightSuggestion>& candidates) {
  // Points into the caller's candidates, so that a suggestion's strings are copied only if it is
  // returned.
  struct Kept {
    int score;
    int sequence;
    const PenwrightSuggestion* suggestion;
  };
  std::vector<Kept> kept;
  std::unordered_set<QString> seen;
  for (const auto& candidate : candidates) {
    // The label is recorded before the other tests, so even an occurrence that is dropped below
    // blocks later ones.
    if (!seen.insert(candidate.label).second) continue;
    if (!candidate.snippet && candidate.label == prefix) continue;
    const auto score = completionScore(candidate.label, prefix);
    if (!score) continue;
    kept.push_back({*score, static_cast<int>(kept.size()), &candidate});
  }
  // Sequence numbers are unique, so a plain sort is stable for equal scores.
  const auto byRank = [](const Kept& a, const Kept& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
  };
  const size_t n = std::min(kept.size(), static_cast<size_t>(kMaxSuggestions));
  // Only the first n places are put in order; the rest stays unsorted and is not read.
  std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(n), kept.end(),
                    byRank);
  std::vector<PenwrightSuggestion> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(*kept[i].suggestion);
  return out;
}

std::optional<PenwrightCompletion> completeFrom(
    QStringView prefix, const std::vector<PenwrightSuggestion>& candidates) {
  if (prefix.isEmpty()) return std::nullopt;
  return PenwrightCompletion{prefix.toString(), rankSuggestions(prefix, candidates)};
}

std::vector<PenwrightSuggestion> plainSuggestions(const std::vector<QString>& labels) {
  std::vector<PenwrightSuggestion> out;
  out.reserve(labels.size());
  for (const auto& label : labels) out.push_back({label, std::nullopt, std::nullopt});
  return out;
}

}  // namespace tw::penwright
