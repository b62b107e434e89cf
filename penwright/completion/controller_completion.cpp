/*
 * Drives the completion popup of one controller. A change notification restarts a short timer;
 * when it fires, runPause refreshes the document's words if the version moved on, and
 * showAfterPause asks the source or the word list for an answer. Each result passes through
 * publish, which holds the list and its selection and notifies the listeners. Work that finishes
 * later checks alive_, and the pause counter where a newer pause must win, before it touches this
 * object.
 */
#include "penwright/completion/controller_completion.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "penwright/completion/completion_matcher.h"
#include "penwright/completion/word_chars.h"
#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "platform/async/promise.h"
#include "platform/async/scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::penwright {

// The selection and version are recorded first, so that the first notification is compared with
// the state at construction. Both callbacks registered here hold a bare `this`, which is why
// detach has to take them back.
PenwrightControllerCompletion::PenwrightControllerCompletion(PenwrightController& controller)
    : controller_(controller),
      lastSelection_(controller.selection()),
      lastVersion_(controller.version()) {
  changeListener_ = controller_.addListener([this] { onChange(); });
  // Editing commands, undo and redo and a replaced document close the list through this.
  controller_.onCloseCompletion = [this] { close(); };
}

PenwrightControllerCompletion::~PenwrightControllerCompletion() { detach(); }

// May run more than once: the destructor calls it again after an explicit detach. Clearing *alive_
// turns callbacks still in flight into no-ops. With controllerGone set, controller_ is not
// touched, since the reference no longer leads to an object.
void PenwrightControllerCompletion::detach(bool controllerGone) {
  *alive_ = false;
  timer_.cancel();
  if (!attached_) return;
  attached_ = false;
  if (controllerGone) return;
  controller_.onCloseCompletion = nullptr;
  controller_.removeListener(changeListener_);
}

void PenwrightControllerCompletion::setWordCompletion(bool on) {
  wordCompletion_ = on;
  // With a source set, an open list stays, since the source may still answer without the
  // document's words.
  if (!on && !source_) {
    timer_.cancel();
    publish(std::nullopt);
  }
}

// The open list came from the previous source, so it is dropped. A pending timer is left running
// and will ask the new source.
void PenwrightControllerCompletion::setSource(CompletionSource source) {
  source_ = std::move(source);
  publish(std::nullopt);
}

void PenwrightControllerCompletion::onChange() {
  // A caret moved by a click or a key, without an edit (the version stays), no longer types a
  // word.
  // A notification that changed neither (the typing buffer written back) leaves the pause be.
  const TextSelection now = controller_.selection();
  const int version = controller_.version();
  const bool moved = now != lastSelection_;
  if (version == lastVersion_ && moved) wanted_ = false;
  const bool changed = moved || version != lastVersion_;
  lastSelection_ = now;
  lastVersion_ = version;
  if (!changed || (!wordCompletion_ && !source_)) return;
  // A mere caret move also gets a pause: by then wanted_ is false, and showAfterPause takes the
  // list down.
  requestSuggestions();
}

// Cancelling first makes a burst of typing end in a single pause, kPauseMs after its last change.
// On a thread without a scheduler nothing is requested.
void PenwrightControllerCompletion::requestSuggestions() {
  timer_.cancel();
  auto* scheduler = async::Scheduler::current();
  if (!scheduler) return;
  std::weak_ptr<bool> alive = alive_;
  timer_ = scheduler->timer(async::Duration(kPauseMs), [this, alive] {
    const auto live = alive.lock();
    if (live && *live) runPause().ignore();
  });
}

// Refreshes the words when needed, then shows. The number taken from pauses_ lets only the newest
// pause show its result, however long the extraction of an older one takes.
async::Future<void> PenwrightControllerCompletion::runPause() {
  std::weak_ptr<bool> alive = alive_;
  const int pause = ++pauses_;
  auto finish = [this, alive, pause] {
    const auto live = alive.lock();
    if (!live || !*live || pause != pauses_) return async::makeReadyFuture();
    return showAfterPause();
  };
  if (controller_.rope().disposed()) return async::makeReadyFuture();
  if (!wordCompletion_ || wordsVersion_ == controller_.version()) return finish();
  // Marked before the extraction starts, so another pause at the same version does not start a
  // second one; it goes on with whatever words_ holds at that time. A failed extraction is
  // likewise not repeated until the version changes.
  wordsVersion_ = controller_.version();
  return extractDocumentWords(controller_)
      .then([this, alive](const DocumentWords& words) {
        const auto live = alive.lock();
        if (!live || !*live) return;
        // A large document's old words are a few hundred thousand strings: a worker frees them.
        // (They are made here, not there: made on the workers, they would stay in each worker's
        // heap.)
        DocumentWords old = std::exchange(words_, words);
        // If a request still shares the old list, it is left to its last holder; only a sole owner
        // can hand the freeing to a worker.
        if (old && old.use_count() == 1)
          async::WorkerPool::shared()
              .run([old = std::move(old)]() mutable { old.reset(); })
              .ignore();
      })
      .catchError([](std::exception_ptr) {
        // Without the native words the source still answers; the old words stay.
      })
      .then(finish);
}

bool PenwrightControllerCompletion::showsNow() const {
  // Without a hasFocus callback the editor counts as focused.
  return attached_ && !controller_.rope().disposed() && wanted_ && (!hasFocus || hasFocus());
}

// Tries the answer directly with a budget of kPauseLineReads line reads. If the source exceeds it,
// CompletionLinesSpent leads to the second route, where the source runs again from the start over
// lines without a budget.
async::Future<void> PenwrightControllerCompletion::showAfterPause() {
  if (!attached_ || controller_.rope().disposed()) return async::makeReadyFuture();
  if (!showsNow()) {
    show(std::nullopt);
    return async::makeReadyFuture();
  }
  try {
    show(completeWith(source_ ? controllerLines(controller_, kPauseLineReads) : nullptr));
    return async::makeReadyFuture();
  } catch (const CompletionLinesSpent&) {
  }
  // A walk too long for the UI thread: the source answers over the whole text, read and cut
  // on a worker, unless the caret or the text moved on meanwhile (a newer pause answers then).
  std::weak_ptr<bool> alive = alive_;
  // The pause, version and selection are kept together so that the late answer can be matched
  // against the state it was meant for.
  const int pause = pauses_;
  auto bytes = controller_.readBytes();
  const int version = controller_.version();
  const TextSelection selection = controller_.selection();
  return bytes
      .then([bytes](const std::vector<std::uint8_t>&) {
        // The worker reads the bytes where they are: a copy of megabytes would be the UI
        // thread's.
        return async::WorkerPool::shared().run([bytes]() mutable {
          const std::vector<std::uint8_t>& b = bytes.value();
          QString text = QString::fromUtf8(reinterpret_cast<const char*>(b.data()),
                                           static_cast<qsizetype>(b.size()));
          bytes = {};  // the bytes go before the lines are cut
          return wholeTextLines(std::move(text));
        });
      })
      .then(
          [this, alive, pause, version, selection](const std::shared_ptr<CompletionLines>& lines) {
            const auto live = alive.lock();
            if (!live || !*live || pause != pauses_ || version != controller_.version() ||
                selection != controller_.selection())
              return;
            // Focus or wanted_ may have changed during the wait, so showsNow is asked again; an
            // answer no longer wanted closes the list.
            show(showsNow() ? completeWith(lines) : std::nullopt);
          })
      .catchError([](std::exception_ptr) {
        // The text could not be read: the popup stays as it was until the next pause.
      });
}

// Answers at once and without a read budget, so a source that walks far takes as long as it needs
// here. The result is returned, not published.
std::optional<PenwrightCompletion> PenwrightControllerCompletion::complete() {
  return completeWith(source_ ? controllerLines(controller_) : nullptr);
}

// Builds the answer at a collapsed caret; a real selection gets none. Without a source the words
// alone answer and `lines` is not used, so callers pass null then. An exception from the source
// passes through, and showAfterPause depends on that for CompletionLinesSpent.
std::optional<PenwrightCompletion> PenwrightControllerCompletion::completeWith(
    std::shared_ptr<CompletionLines> lines) {
  const TextSelection sel = controller_.selection();
  if (!sel.isCollapsed()) return std::nullopt;
  const int caret = sel.extent;
  if (!source_) {
    const QString prefix = currentWordPrefixAt(caret);
    return PenwrightCompletion{prefix, wordSuggestionsFor(prefix)};
  }
  PenwrightCompletionRequest request;
  request.lines = std::move(lines);
  const int version = controller_.version();
  request.version = version;
  PenwrightController* controller = &controller_;
  // Holds the controller by bare pointer and fixes the upper version to this request's, so a
  // source must not call a kept copy after the controller is gone.
  request.linesEditedSince = [controller, version](int since) {
    return controller->linesEditedBetween(since, version);
  };
  request.line = controller_.getLineAtOffset(caret);
  request.lineText = controller_.getLineText(request.line);
  // The controller's offsets count scalars while the request's column counts UTF-16 units: one
  // character outside the basic plane before the caret makes the column one larger than the offset
  // into the line.
  request.column = TextOffsets::toUtf16Offset(request.lineText,
                                              caret - controller_.getLineStartOffset(request.line));
  request.documentWords =
      wordCompletion_ && words_ ? words_ : std::make_shared<const std::vector<QString>>();
  return source_(request);
}

QString PenwrightControllerCompletion::currentWordPrefixAt(int offset) const {
  offset = std::clamp(offset, 0, controller_.length());
  if (offset == 0) return {};
  const int line = controller_.getLineAtOffset(offset);
  const QString text = controller_.getLineText(line);
  const int column =
      TextOffsets::toUtf16Offset(text, offset - controller_.getLineStartOffset(line));
  return words::wordPrefixAt(text, column);
}

// The comparison is case-sensitive and strict in length, so the typed word itself is not offered.
// For "con", the words "const", "cone", "con" and "Conv" give "cone", then "const".
std::vector<PenwrightSuggestion> PenwrightControllerCompletion::wordSuggestionsFor(
    const QString& prefix) const {
  if (prefix.isEmpty() || !wordCompletion_ || !words_) return {};
  std::vector<QString> found;
  for (const QString& word : *words_)
    if (word.size() > prefix.size() && word.startsWith(prefix)) found.push_back(word);
  std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return plainSuggestions(found);
}

void PenwrightControllerCompletion::show(std::optional<PenwrightCompletion> completion) {
  if (completion && !completion->suggestions.empty()) {
    // With the caret at 12 and a prefix of 3 scalars, the replacement starts at 9. It is set
    // before publish, so listeners see the matching start, and it is updated even when the list
    // itself is unchanged.
    completionStart_ =
        controller_.selection().extent - TextOffsets::scalarLength(completion->prefix);
    publish(std::move(completion->suggestions));
  } else {
    publish(std::nullopt);
  }
}

void PenwrightControllerCompletion::publish(std::optional<std::vector<PenwrightSuggestion>> list) {
  // An equal list changes nothing, which keeps the row the user has moved to; a different one
  // starts again at its first row.
  if (list == suggestions_) return;
  suggestions_ = std::move(list);
  selected_ = suggestions_ ? std::optional<int>(0) : std::nullopt;
  notify();
}

void PenwrightControllerCompletion::moveSuggestionSelection(int step) {
  if (!suggestions_ || suggestions_->empty()) return;
  const int n = static_cast<int>(suggestions_->size());
  if (!selected_)
    selected_ = step >= 1 ? 0 : n - 1;
  else
    selected_ = ((*selected_ + step) % n + n) % n;
  notify();
}

void PenwrightControllerCompletion::setSelectedSuggestion(int index) {
  if (!suggestions_ || suggestions_->empty()) return;
  const int clamped = std::clamp(index, 0, static_cast<int>(suggestions_->size()) - 1);
  // An unchanged row is not announced, so a listener may set the selection again without starting
  // a loop.
  if (selected_ == clamped) return;
  selected_ = clamped;
  notify();
}

std::optional<CompletionEdit> PenwrightControllerCompletion::acceptSuggestion(
    std::optional<int> index) {
  if (!suggestions_ || suggestions_->empty()) return std::nullopt;
  const int n = static_cast<int>(suggestions_->size());
  const int i = std::clamp(index.value_or(selected_.value_or(0)), 0, n - 1);
  // A copy, because publish below discards the list this element lives in.
  const PenwrightSuggestion chosen = (*suggestions_)[i];
  // The composition is committed before the caret is read, since committing may change the text
  // and move the caret.
  if (commitComposition)
    commitComposition();
  else
    controller_.commitComposition();
  const int caret = controller_.selection().extent;
  const int lineStart = controller_.getLineStartOffset(controller_.getLineAtOffset(caret));
  // The start dates from when the list was shown. Clamping it to the caret's line keeps the
  // replacement from reaching into an earlier line or past the caret.
  const int start = std::clamp(completionStart_, lineStart, caret);
  CompletionEdit edit{start, caret, chosen.label, chosen.snippet};
  wanted_ = false;
  timer_.cancel();
  publish(std::nullopt);
  if (chosen.snippet && insertSnippet) {
    insertSnippet(*chosen.snippet, start);
  } else {
    // Without a handler for snippets the label is inserted instead, and the returned edit says so
    // by carrying no snippet.
    edit.snippet.reset();
    controller_.edit(start, caret, chosen.label,
                     TextSelection::collapsed(start + TextOffsets::scalarLength(chosen.label)));
    controller_.notifyListeners();
  }
  // The insertion notified like any edit; it must not open the popup again.
  wanted_ = false;
  return edit;
}

// Clearing wanted_ matters as much as dropping the list: a pause still pending would otherwise
// bring the popup back.
void PenwrightControllerCompletion::close() {
  wanted_ = false;
  publish(std::nullopt);
}

int PenwrightControllerCompletion::addListener(std::function<void()> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void PenwrightControllerCompletion::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Runs over a copy, so a listener may add or remove listeners while it is called. One removed
// during the round is still called in that round.
void PenwrightControllerCompletion::notify() {
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy) fn();
}

// Reports a closed document as a failed future instead of throwing, so runPause handles it in the
// same catchError as a failed extraction.
async::Future<DocumentWords> extractDocumentWords(PenwrightController& controller) {
  if (controller.rope().disposed())
    return async::makeFailedFuture<DocumentWords>(std::logic_error("the document is closed"));
  // Typed text may still sit in the controller's buffer; it has to reach the rope first, or the
  // newest words would be absent.
  controller.flushBuffer();
  return quor::wordsExtract(controller.rope().bridge())
      .then([](const std::vector<std::string>& words) {
        auto out = std::make_shared<std::vector<QString>>();
        out->reserve(words.size());
        for (const auto& w : words) out->push_back(QString::fromStdString(w));
        return DocumentWords(std::move(out));
      });
}

}  // namespace tw::penwright
