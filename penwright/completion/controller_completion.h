// PenwrightControllerCompletion: the completion machinery of one controller. After the
// document's notifications pause for 200 ms it asks the source (or, without one, the document's
// own words) for suggestions at a collapsed caret, and publishes them with a highlighted index
// for the popup; never per key stroke.
//
// Wiring, for the editor item (all on the UI thread; the completion lives beside the controller
// and is destroyed before it):
//
//   PenwrightControllerCompletion completion(controller);
//   completion.setWordCompletion(!readOnly);
//   completion.setSource(editorCompletionSource(language, schema));   // none: word completion
//   completion.insertSnippet = [&](const PenwrightSnippet& s, int start) {
//     snippets.insert(s.body, start);                                 // the snippet engine
//   };
//   // typed text:  completion.setCompletionWanted(words::startsWord(text));
//   // Up / Down:   completion.moveSuggestionSelection(-1 / +1);
//   // Enter / Tab: completion.acceptSuggestion();
//   // Escape:      completion.close();
//   completion.addListener([&] { /* suggestions() or selectedSuggestion() changed */ });
//
// The completion installs itself as the controller's onCloseCompletion, so editing commands,
// undo and redo close the list. Every change notification that edited the text or moved the
// selection restarts the pause (requestSuggestions does the same by hand); writing the typing
// buffer back does not. When it ends, suggestions are shown only while completion is wanted (the
// last typed text started or continued a word) and the view has focus; otherwise the popup closes.
// Setting the selection without an edit (a click, a caret key) stops wanting completion, so the
// popup closes after the pause. The document's words are extracted natively at most once per
// document version, awaited, and read again after the await.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "penwright/completion/completion_records.h"
#include "penwright/selection.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"

namespace tw::penwright {

// What accepting changed: [start, end) (scalars) was replaced by `text`, or, for a snippet
// suggestion, is handed to insertSnippet (which replaces it with the expansion).
struct CompletionEdit {
  int start = 0;
  int end = 0;
  QString text;
  std::optional<PenwrightSnippet> snippet;
  bool operator==(const CompletionEdit&) const = default;
};

class PenwrightControllerCompletion {
 public:
  static constexpr int kPauseMs = 200;
  // Line reads a source may make on the UI thread at the pause's end (a few milliseconds);
  // a longer walk runs over the whole text read and cut on a worker.
  static constexpr int kPauseLineReads = 20'000;

  explicit PenwrightControllerCompletion(PenwrightController& controller);
  ~PenwrightControllerCompletion();
  PenwrightControllerCompletion(const PenwrightControllerCompletion&) = delete;
  PenwrightControllerCompletion& operator=(const PenwrightControllerCompletion&) = delete;

  bool wordCompletion() const { return wordCompletion_; }
  void setWordCompletion(bool on);
  const CompletionSource& source() const { return source_; }
  // A new source (or none) closes the popup; its caches go with the old one.
  void setSource(CompletionSource source);
  bool completionWanted() const { return wanted_; }
  void setCompletionWanted(bool wanted) { wanted_ = wanted; }
  // Whether the view has focus; without one, it counts as focused.
  std::function<bool()> hasFocus;
  // Inserts a snippet over [start, caret); without it a snippet suggestion inserts its label.
  std::function<void(const PenwrightSnippet&, int start)> insertSnippet;
  // Commits an open input-method composition before an accepted suggestion goes in; the
  // controller's own commit when unset.
  std::function<void()> commitComposition;

  // Restarts the 200 ms pause (the controller's notifications do this on their own).
  void requestSuggestions();
  bool pauseRunning() const { return timer_.isActive(); }
  // The pause's work at once: refresh the words if needed, then show or close. Completes when
  // the popup is updated; a later pause takes over from one still waiting.
  async::Future<void> runPause();

  // The current suggestions; none means no popup.
  const std::optional<std::vector<PenwrightSuggestion>>& suggestions() const {
    return suggestions_;
  }
  std::optional<int> selectedSuggestion() const { return selected_; }
  // Wraps around; without a highlight +1 picks the first and -1 the last.
  void moveSuggestionSelection(int step);
  void setSelectedSuggestion(int index);
  // Accepts the given, else the highlighted, else the first suggestion: replaces the prefix
  // (never reaching before the caret's line) and closes the popup. None without suggestions.
  std::optional<CompletionEdit> acceptSuggestion(std::optional<int> index = std::nullopt);
  // Stops wanting completion and closes the popup.
  void close();

  // Stops for good and leaves the controller alone from now on; `controllerGone` when it is
  // already destroyed (its listeners went with it).
  void detach(bool controllerGone = false);

  // Called after suggestions() or selectedSuggestion() changed.
  int addListener(std::function<void()> fn);
  void removeListener(int id);

  // The completion at the caret now, without publishing it.
  std::optional<PenwrightCompletion> complete();
  // The word being typed before `offset` (scalars); empty at a line start or after a digit run.
  QString currentWordPrefixAt(int offset) const;
  // Words of _documentWords that extend the prefix, shortest first, then by UTF-16 units.
  std::vector<PenwrightSuggestion> wordSuggestionsFor(const QString& prefix) const;
  const DocumentWords& documentWords() const { return words_; }
  int documentWordsVersion() const { return wordsVersion_; }

 private:
  void onChange();
  bool showsNow() const;
  async::Future<void> showAfterPause();
  std::optional<PenwrightCompletion> completeWith(std::shared_ptr<CompletionLines> lines);
  void show(std::optional<PenwrightCompletion> completion);
  void publish(std::optional<std::vector<PenwrightSuggestion>> list);
  void notify();

  PenwrightController& controller_;
  bool attached_ = true;
  int changeListener_ = -1;
  bool wordCompletion_ = false;
  CompletionSource source_;
  bool wanted_ = false;
  TextSelection lastSelection_;
  int lastVersion_ = 0;
  async::Timer timer_;
  std::optional<std::vector<PenwrightSuggestion>> suggestions_;
  std::optional<int> selected_;
  int completionStart_ = 0;
  DocumentWords words_;
  int wordsVersion_ = -1;
  int pauses_ = 0;  // the newest pause's number
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Extracts the distinct words of the controller's text in the native library (the typing
// buffer is written back first).
async::Future<DocumentWords> extractDocumentWords(PenwrightController& controller);

}  // namespace tw::penwright
