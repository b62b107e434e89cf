// Requests over a marked text: "|" is the caret.
#pragma once

#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "penwright/completion/completion_records.h"

namespace tw::views::test {

// Turns a one-literal test text into a completion request, and the answer into plain label strings
// that are easy to compare. The first bar is cut out and its line and column become the caret, so
// "mo|x" asks at column 2 of "mox"; any later bar stays in the text.
inline penwright::PenwrightCompletionRequest requestIn(const char* marked,
                                                       std::vector<QString> words = {},
                                                       int version = 0) {
  QStringList lines = QString::fromUtf8(marked).split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const auto at = lines[i].indexOf(u'|');
    if (at < 0) continue;
    lines[i].remove(at, 1);
    return penwright::requestAt(penwright::listLines(lines), i, static_cast<int>(at), version,
                                std::move(words));
  }
  throw std::invalid_argument("no caret in the text");
}

inline std::vector<std::string> labelsOf(
    const std::optional<penwright::PenwrightCompletion>& completion) {
  std::vector<std::string> out;
  // No completion and one without suggestions both give an empty list.
  if (completion)
    for (const auto& s : completion->suggestions) out.push_back(s.label.toStdString());
  return out;
}

}  // namespace tw::views::test
