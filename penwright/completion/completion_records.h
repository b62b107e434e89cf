// The records a completion source and the editor exchange: the request made at the caret, the
// suggestions a source answers with and the snippet a suggestion may insert. Sources are plain
// callables run on the UI thread; their caches key on the request's document version.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "penwright/line_edit.h"

namespace tw::penwright {

class PenwrightController;

// A snippet body: "$1", "${1:text}", "$0", "\$" and friends; expanding it is the snippet
// engine's work (penwright/snippets), never the source's.
struct PenwrightSnippet {
  QString body;
  bool operator==(const PenwrightSnippet&) const = default;
};

struct PenwrightSuggestion {
  QString label;                            // shown, and inserted when there is no snippet
  std::optional<QString> detail;            // shown beside the label
  std::optional<PenwrightSnippet> snippet;  // inserted instead of the label
  bool operator==(const PenwrightSuggestion&) const = default;
};

struct PenwrightCompletion {
  QString prefix;  // the text before the caret that accepting replaces
  std::vector<PenwrightSuggestion> suggestions;
  bool operator==(const PenwrightCompletion&) const = default;
};

// The document's lines as a source reads them: fetched lazily, a line's text without its break.
class CompletionLines {
 public:
  virtual ~CompletionLines() = default;
  virtual int length() const = 0;
  // Throws std::out_of_range outside [0, length).
  virtual const QString& at(int index) = 0;
  // The same line without a string of its own: valid while these lines live.
  virtual QStringView view(int index) { return at(index); }
};

// Thrown by lines read under a budget once it is spent: the walk is too long for the UI thread.
class CompletionLinesSpent : public std::runtime_error {
 public:
  CompletionLinesSpent() : std::runtime_error("completion read more lines than it may") {}
};

// A controller's lines, fetched in chunks as they are first read (the document as it was then).
std::shared_ptr<CompletionLines> controllerLines(const PenwrightController& controller);
// The same, letting `reads` line reads through, then throwing CompletionLinesSpent.
std::shared_ptr<CompletionLines> controllerLines(const PenwrightController& controller, int reads);
// The lines of a whole text, each a view into it until asked for as a string: cut on a worker,
// then read on one thread.
std::shared_ptr<CompletionLines> wholeTextLines(QString text);
// A fixed list of lines, for tests and benchmarks.
std::shared_ptr<CompletionLines> listLines(QStringList lines);
// The lines of a text split at "\n".
std::shared_ptr<CompletionLines> textLines(const QString& text);

// Distinct words in order of first appearance.
using DocumentWords = std::shared_ptr<const std::vector<QString>>;

struct PenwrightCompletionRequest {
  std::shared_ptr<CompletionLines> lines;
  int version = 0;
  // The merged line edit from the given version up to `version`; none when the log no longer
  // reaches back that far or nothing changed. Never null in a request the controller makes.
  std::function<std::optional<LineEdit>(int since)> linesEditedSince;
  int line = 0;                 // the caret line
  QString lineText;             // its text
  int column = 0;               // the caret in lineText, UTF-16 units
  DocumentWords documentWords;  // empty (never null) without word completion

  QStringView textBeforeCaret() const { return QStringView(lineText).left(column); }
  const std::vector<QString>& words() const;
};

// A request at line `line`, column `column` of fixed lines (tests, benchmarks).
PenwrightCompletionRequest requestAt(std::shared_ptr<CompletionLines> lines, int line, int column,
                                     int version = 0, std::vector<QString> words = {});

using CompletionSource =
    std::function<std::optional<PenwrightCompletion>(const PenwrightCompletionRequest&)>;

}  // namespace tw::penwright
