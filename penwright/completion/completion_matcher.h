// Ranking of candidate suggestions against the typed prefix: a case-insensitive prefix match
// first (the exact case a little higher), then a match at a word segment ("-", "_", "." or a
// lower-to-upper change), then a loose in-order match; shorter labels win within a class, ties
// keep the offered order, and at most kMaxSuggestions come back. One pass of plain character
// comparisons per candidate.
#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "penwright/completion/completion_records.h"

namespace tw::penwright {

inline constexpr int kMaxSuggestions = 60;

// None when the label does not match; an empty prefix scores 0.
std::optional<int> completionScore(QStringView label, QStringView prefix);
// First occurrence of a label wins; a label equal to the prefix without a snippet is dropped
// (accepting it would change nothing).
std::vector<PenwrightSuggestion> rankSuggestions(
    QStringView prefix, const std::vector<PenwrightSuggestion>& candidates);
// None for an empty prefix; otherwise the completion, possibly without suggestions.
std::optional<PenwrightCompletion> completeFrom(QStringView prefix,
                                                const std::vector<PenwrightSuggestion>& candidates);

// Plain suggestions of labels, without detail or snippet.
std::vector<PenwrightSuggestion> plainSuggestions(const std::vector<QString>& labels);

}  // namespace tw::penwright
