/*
 * Searches the document, keeps the matches in step with edits, moves through them and replaces
 * them. Matches are stored as a flat list of start and end offsets that may be only a run of the
 * whole, with firstIndex_ and total_ placing that run. Small texts are searched in place under a
 * time budget; large or slow ones go to a worker, through a loop that runs one search at a time.
 * Generation and document version decide whether a worker's result is still current. Edits first
 * shift the stored matches, and the change notification after them searches the touched lines
 * again.
 */
#include "penwright/find/find_controller.h"

#include <malloc.h>

#include <algorithm>

#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/text_offsets.h"
#include "penwright/thresholds.h"
#include "platform/async/scheduler.h"
#include "platform/async/worker_pool.h"

namespace tw::penwright {

using find::SearchStatus;

namespace {

Bytes encodeFound(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::make_shared<const std::vector<std::uint8_t>>(utf8.begin(), utf8.end());
}

QString decodeSearched(const std::vector<std::uint8_t>& bytes) {
  return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size()));
}

// A worker's copies of a document are tens of megabytes; handing the freed pages back keeps
// them from piling up in the worker's heap, find after find.
void releaseWorkerHeap() { ::malloc_trim(0); }

bool ranOutOfTime(const find::SearchResult& result) {
  return result.status == SearchStatus::timedOut;
}

}  // namespace

// The edit listener shifts matches and notes the changed range; the change listener does the
// searching afterwards. The token is shared with the workers, so it lives on while one of them
// still holds it.
FindController::FindController(PenwrightController& controller, QObject* parent)
    : QObject(parent), controller_(controller), token_(std::make_shared<std::atomic<int>>(0)) {
  editListener_ = controller_.addEditListener(
      [this](int offset, int removed, int inserted) { onEdit(offset, removed, inserted); });
  changeListener_ = controller_.addListener([this] { onControllerChanged(); });
}

FindController::~FindController() { dispose(); }

void FindController::dispose() {
  if (disposed_) return;
  controller_.removeEditListener(editListener_);
  controller_.removeListener(changeListener_);
  detachController();
}

void FindController::detachController() {
  disposed_ = true;
  researchTimer_.cancel();
  cancelRunning();
  pendingBackground_.reset();
}

// A running search was given the shared token and its own serial, so a newer number in the token
// marks it as out of date.
void FindController::cancelRunning() { token_->store(++serial_); }

find::SearchQuery FindController::currentQuery() const {
  return {query_, isRegex_, caseSensitive_};
}

// --- searching --------------------------------------------------------------------------

void FindController::setQuery(const QString& text) {
  if (disposed_) return;
  skipMatchAt_.reset();
  find(text);
}

void FindController::setReplacement(const QString& text) {
  if (text == replacement_) return;
  replacement_ = text;
  emit changed();
}

void FindController::find(const QString& query, bool scrollToMatch) {
  if (disposed_) return;
  query_ = query;
  restart(scrollToMatch, true);
}

// Whatever was scheduled, pending or running belongs to the old search and is discarded before the
// query is checked. An empty or rejected query leaves no matches, with status_ holding the result
// of the check.
void FindController::restart(bool scrollToMatch, bool inPlace) {
  researchTimer_.cancel();
  dirty_.reset();
  ++generation_;
  pendingBackground_.reset();
  cancelRunning();
  status_ = find::checkQuery(currentQuery());
  if (query_.isEmpty() || status_ != SearchStatus::ok) {
    clearMatches();
    return;
  }
  if (inPlace && controller_.length() < kBackgroundTextSize) {
    find::SearchResult found =
        find::search(controller_.text(), currentQuery(),
                     {kStoreLimit, controller_.selection().start(), kInPlaceBudget});
    // A search cut off by the budget is not taken, since it did not cover the whole text; control
    // falls through to the worker.
    if (!ranOutOfTime(found)) {
      take(std::move(found));
      showMatches(scrollToMatch);
      return;
    }
  }
  // A large text, or one whose search does not end within a frame: on a worker.
  clearMatches();
  // Has to follow clearMatches, which would otherwise discard this request.
  startBackground({scrollToMatch, std::nullopt, std::nullopt});
  emit changed();
}

void FindController::take(find::SearchResult result) {
  if (result.status == SearchStatus::cancelled) return;
  // Past the deadline on a worker: the expression is too costly for this text.
  status_ = ranOutOfTime(result) ? SearchStatus::tooComplex : result.status;
  // Match i of the stored run is matches_[2 * i] and matches_[2 * i + 1], and its index in the
  // whole text is firstIndex_ + i. With firstIndex_ 300 and four numbers, matches 300 and 301 are
  // stored.
  matches_ = std::move(result.matches);
  total_ = result.total;
  firstIndex_ = result.firstIndex;
}

void FindController::showMatches(bool scroll) {
  selectMatchAtCaret();
  if (scroll) scrollToCurrentMatch();
  updateHighlights();
}

void FindController::clearMatches() {
  // Also puts a worker's result still on its way out of date, so it cannot bring the cleared
  // matches back.
  ++generation_;
  pendingBackground_.reset();
  matches_.clear();
  total_ = 0;
  firstIndex_ = 0;
  current_ = -1;
  updateHighlights();
}

void FindController::updateHighlights() {
  emit highlightsChanged();
  emit changed();
}

void FindController::reperformSearch() {
  if (!query_.isEmpty()) find(query_, false);
}

void FindController::scheduleResearch() {
  // Each call restarts the wait, so a burst of edits ends in one search. Tracking is asked again
  // when the timer fires, as it may have ended meanwhile.
  researchTimer_.cancel();
  researchTimer_ = async::Scheduler::require().timer(async::Duration(kResearchDelayMs), [this] {
    if (tracking()) reperformSearch();
  });
}

// --- the background loop -----------------------------------------------------------------

void FindController::startBackground(Pending request) {
  pendingBackground_ = request;
  if (!backgroundRunning_) runBackground();
}

// Runs one search and calls itself when that ends, until no request is pending or the controller
// is disposed. A newer request overwrites the pending one, so only the latest is served.
void FindController::runBackground() {
  if (disposed_ || !pendingBackground_) {
    backgroundRunning_ = false;
    if (!disposed_) emit changed();
    return;
  }
  backgroundRunning_ = true;
  const Pending request = *pendingBackground_;
  const int generation = generation_, version = controller_.version();
  const int serial = ++serial_;
  token_->store(serial);
  const find::SearchQuery query = currentQuery();
  const find::SearchLimits limits{kStoreLimit,
                                  request.anchor.value_or(controller_.selection().start())};
  auto token = token_;
  std::weak_ptr<bool> alive = alive_;
  auto bytes = controller_.readBytes();
  bytes
      .then([bytes, query, limits, token, serial](const std::vector<std::uint8_t>&) {
        // The worker takes the bytes where they lie (a copy would be the UI thread's) and lets
        // them go once decoded, before the scan.
        return async::WorkerPool::shared().run([bytes, query, limits, token, serial]() mutable {
          QString text = decodeSearched(bytes.value());
          bytes = {};
          find::SearchResult result = find::search(text, query, limits, token, serial);
          // The bytes and then the text are let go before the heap is trimmed, because memory
          // still in use cannot be handed back.
          text = QString();
          releaseWorkerHeap();
          return result;
        });
      })
      .onDone([this, alive, generation, version,
               request](const async::Future<find::SearchResult>& done) {
        // Tested before any member is read: the search may finish after this object is gone.
        if (alive.expired()) return;
        if (disposed_) {
          backgroundRunning_ = false;
          return;
        }
        if (done.hasError()) {
          done.ignore();
          backgroundRunning_ = false;
          // The request is dropped with the error; left pending, it would be tried again and could
          // fail without end.
          pendingBackground_.reset();
          emit changed();
          return;
        }
        const find::SearchResult& result = done.value();
        // A result that is cancelled or belongs to an older generation or version is not taken and
        // leaves pendingBackground_ as it is. If a request is still there, the next round searches
        // with the present query and text.
        if (generation == generation_ && version == controller_.version() &&
            result.status != SearchStatus::cancelled) {
          pendingBackground_.reset();
          take(result);
          if (request.target && stored(*request.target))
            current_ = *request.target;
          else
            selectMatchAtCaret();
          if (request.scroll) scrollToCurrentMatch();
          updateHighlights();
        }
        // A newer request is served, a changed document searched again, a cleared one ends.
        runBackground();
      });
}

// --- the current match ---------------------------------------------------------------------

bool FindController::stored(int index) const {
  return index >= firstIndex_ && index < firstIndex_ + static_cast<int>(matches_.size() / 2);
}

// Finds the first stored match starting at or after the selection's start by halving the sorted
// run. With starts 5, 12 and 20 and a caret at 8, that is the second one.
void FindController::selectMatchAtCaret() {
  if (total_ == 0) {
    current_ = -1;
    return;
  }
  int from = controller_.selection().start();
  // After an empty match was replaced, the caret can stand where the pattern matches empty again;
  // looking one further keeps repeated replacing from staying there.
  if (skipMatchAt_ && *skipMatchAt_ == from) ++from;
  const int count = static_cast<int>(matches_.size() / 2);
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (matches_[2 * mid] < from)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < count) {
    current_ = firstIndex_ + lo;
    return;
  }
  // Nothing after the caret: wrap to the first match.
  current_ = 0;
  if (!stored(0)) reanchor(0, 0);
}

void FindController::scrollToCurrentMatch() {
  const auto match = currentMatch();
  if (!match) return;
  controller_.setSelection(TextSelection::collapsed(match->start));
  if (scrollToLine_) scrollToLine_(controller_.getLineAtOffset(match->start));
}

std::optional<SearchHighlight> FindController::currentMatch() const {
  if (current_ < 0 || !stored(current_)) return std::nullopt;
  const int i = current_ - firstIndex_;
  return SearchHighlight{matches_[2 * i], matches_[2 * i + 1], true};
}

void FindController::next() {
  if (total_ == 0) return;
  moveCurrent((current_ + 1) % total_);
}

void FindController::previous() {
  if (total_ == 0) return;
  moveCurrent((current_ + total_ - 1) % total_);
}

void FindController::moveCurrent(int index) {
  if (stored(index)) {
    current_ = index;
    scrollToCurrentMatch();
    updateHighlights();
    return;
  }
  // Outside the stored run: search again with the run stored around that match.
  const int count = static_cast<int>(matches_.size() / 2);
  // The anchor is a document offset near the wanted match. Going forward it lies past the last
  // stored match: 45 for [40, 45), but 41 for an empty one at 40, whose end is also its start. The
  // document's last match takes an offset beyond the text, and going back takes the start of the
  // first stored match.
  int anchor = 0;
  if (index == 0 || count == 0)
    anchor = 0;
  else if (index >= firstIndex_ + count && index != total_ - 1)
    anchor = std::max(matches_[2 * count - 1], matches_[2 * count - 2] + 1);
  else if (index == total_ - 1)
    anchor = controller_.length() + 1;
  else
    anchor = matches_[0];
  reanchor(index, anchor);
}

void FindController::reanchor(int index, int anchor) {
  find::SearchResult found;
  if (controller_.length() < kBackgroundTextSize)
    found = find::search(controller_.text(), currentQuery(), {kStoreLimit, anchor, kInPlaceBudget});
  if (controller_.length() >= kBackgroundTextSize || ranOutOfTime(found)) {
    // The wanted index is set at once, but currentMatch returns nothing until a stored run holds
    // it. The index travels in the request, so the result selects it instead of the match at the
    // caret.
    current_ = index;
    startBackground({true, index, anchor});
    emit changed();
    return;
  }
  take(std::move(found));
  // The new search may count fewer matches than before, so the index is kept within the new total.
  current_ = total_ == 0 ? -1 : std::clamp(index, 0, total_ - 1);
  scrollToCurrentMatch();
  updateHighlights();
}

// --- reading matches --------------------------------------------------------------------------

std::vector<SearchHighlight> FindController::highlightsBetween(int start, int end) const {
  std::vector<SearchHighlight> out;
  const int count = static_cast<int>(matches_.size() / 2);
  int lo = 0, hi = count;
  while (lo < hi) {  // the first match ending after `start`, or empty at it
    const int mid = (lo + hi) / 2;
    const int s = matches_[2 * mid], e = matches_[2 * mid + 1];
    // Halving works because the matches are in order. From 10 on, [5, 10) is left out since it
    // only touches the start, but an empty match at 10 is kept.
    if (e < start || (e == start && s < e))
      lo = mid + 1;
    else
      hi = mid;
  }
  for (int i = lo; i < count; ++i) {
    const int s = matches_[2 * i], e = matches_[2 * i + 1];
    if (s >= end) break;
    out.push_back({s, e, firstIndex_ + i == current_});
  }
  return out;
}

std::vector<SearchHighlight> FindController::highlightsForLines(int firstLine, int lastLine) const {
  const int lines = controller_.lineCount();
  if (lines == 0 || firstLine > lastLine) return {};
  const int first = std::clamp(firstLine, 0, lines - 1);
  const int last = std::clamp(lastLine, first, lines - 1);
  const int start = controller_.getLineStartOffset(first);
  // The last line's end includes an empty match at the very end of the document.
  const int end =
      last == lines - 1 ? controller_.length() + 1 : controller_.getLineStartOffset(last + 1);
  return highlightsBetween(start, end);
}

// --- following edits -------------------------------------------------------------------------

void FindController::onEdit(int offset, int removed, int inserted) {
  if (disposed_ || !tracking()) return;
  if (backgroundRunning_) cancelRunning();  // its result would be dropped anyway
  // For offset 10 with 2 removed and 5 inserted, d is 3: [4, 10) stays, [8, 11) is dropped as
  // touched, and [12, 15) becomes [15, 18).
  const int d = inserted - removed;
  std::vector<std::int32_t> kept;
  kept.reserve(matches_.size());
  int droppedBefore = 0;
  const int count = static_cast<int>(matches_.size() / 2);
  for (int i = 0; i < count; ++i) {
    const int s = matches_[2 * i], e = matches_[2 * i + 1];
    if (e <= offset) {
      kept.push_back(s);
      kept.push_back(e);
    } else if (s < offset + removed) {
      ++droppedBefore;
    } else {
      kept.push_back(s + d);
      kept.push_back(e + d);
    }
  }
  matches_ = std::move(kept);
  total_ -= droppedBefore;
  if (current_ >= total_) current_ = total_ - 1;
  // The earlier dirty range uses offsets from before this edit, so its ends are carried over
  // before the two are joined: [10, 15) and then 4 inserted at 30 give [10, 34).
  auto map = [&](int p) {
    if (p <= offset) return p;
    if (p < offset + removed) return offset + inserted;
    return p + d;
  };
  if (dirty_)
    dirty_ = std::make_pair(std::min(offset, map(dirty_->first)),
                            std::max(offset + inserted, map(dirty_->second)));
  else
    dirty_ = std::make_pair(offset, offset + inserted);
}

void FindController::onControllerChanged() {
  if (disposed_ || !dirty_) return;
  const auto range = *dirty_;
  dirty_.reset();
  if (!tracking()) return;
  // A run cut to the store limit cannot be patched line by line: count it all again.
  if (total_ * 2 != static_cast<int>(matches_.size()) || pendingBackground_) {
    // A pending worker search will cover the edit, so the delayed one is scheduled only without
    // it.
    if (!pendingBackground_) scheduleResearch();
    updateHighlights();
    return;
  }
  // For a plain query the search of the touched lines is enough. A regular expression can depend
  // on text outside them, so its patched matches stand only until the delayed search of the whole
  // text.
  if (searchLines(range.first, range.second) || !isRegex_) return;
  scheduleResearch();
}

// Returns true when the caller need not search further: the lines were the whole text, a full
// search was started instead, or the pattern is invalid.
bool FindController::searchLines(int from, int to) {
  const int lines = controller_.lineCount();
  const int a = controller_.getLineAtOffset(std::clamp(from, 0, controller_.length()));
  const int b = controller_.getLineAtOffset(std::clamp(to, 0, controller_.length()));
  if (b - a > kIncrementalLineLimit) {
    reperformSearch();
    return true;
  }
  const int regionStart = controller_.getLineStartOffset(a);
  const int regionEnd =
      b >= lines - 1 ? controller_.length() : controller_.getLineStartOffset(b + 1) - 1;
  const QString region = controller_.getLinesRange(a, b + 1).join(QLatin1Char('\n'));
  find::SearchResult found = find::search(region, currentQuery(), {kStoreLimit, 0, kInPlaceBudget});
  if (found.status == SearchStatus::invalidPattern) return true;
  if (ranOutOfTime(found)) {
    // The lines alone took a frame: the whole text goes to a worker, not in place again.
    restart(false, false);
    return true;
  }
  if (found.status != SearchStatus::ok || !found.complete()) {
    reperformSearch();
    return true;
  }
  for (auto& m : found.matches) m += regionStart;
  const int count = static_cast<int>(matches_.size() / 2);
  auto firstStartingFrom = [&](int offset, bool after) {
    int lo = 0, hi = count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      const int s = matches_[2 * mid];
      if (after ? s <= offset : s < offset)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  };
  // Stored matches starting from regionStart to regionEnd are exchanged, including an empty one at
  // the very end. With starts 3, 12, 18 and 25 and a region of 10 to 20, lo is 1 and hi is 3, so
  // two matches, or four numbers, are erased.
  const int lo = firstStartingFrom(regionStart, false);
  const int hi = firstStartingFrom(regionEnd, true);
  matches_.erase(matches_.begin() + 2 * lo, matches_.begin() + 2 * hi);
  matches_.insert(matches_.begin() + 2 * lo, found.matches.begin(), found.matches.end());
  // Correct only for a complete run, which onControllerChanged checks before calling.
  total_ = static_cast<int>(matches_.size() / 2);
  if (total_ > kStoreLimit) {
    reperformSearch();
    return true;
  }
  selectMatchAtCaret();
  updateHighlights();
  return a == 0 && b == lines - 1;
}

// --- replacing ------------------------------------------------------------------------------

void FindController::replace() {
  if (disposed_ || controller_.readOnly) return;
  // Committing can change the text and so the matches; the current match is read only afterwards.
  if (commitComposition_) commitComposition_();
  const auto match = currentMatch();
  if (!match) return;
  const QString text = normalizeLineBreaks(replacement_);
  // Replacing nothing with nothing changes no text, so without this step replace would stay on the
  // same match.
  if (match->start == match->end && text.isEmpty()) {
    next();
    return;
  }
  // An empty match at 7 replaced by "ab" sets 9, the offset just after the inserted text, for
  // selectMatchAtCaret to pass over.
  skipMatchAt_ = match->start == match->end
                     ? std::optional<int>(match->start + TextOffsets::scalarLength(text))
                     : std::nullopt;
  controller_.editRope(match->start, match->end, text);
  controller_.notifyListeners();
}

async::Future<void> FindController::replaceAll() {
  if (disposed_ || controller_.readOnly) return async::makeReadyFuture();
  if (commitComposition_) commitComposition_();
  if (total_ == 0) return async::makeReadyFuture();
  const find::SearchQuery query = currentQuery();
  const QString replacement = normalizeLineBreaks(replacement_);
  if (controller_.length() < kBackgroundTextSize) {
    const QString text = controller_.text();
    const find::Replacement r = find::replaceAll(text, query, replacement, kInPlaceBudget);
    if (r.status != SearchStatus::timedOut) {
      if (r.status == SearchStatus::ok && r.count > 0) {
        // One edit over the span the matches cover.
        const int start = TextOffsets::toScalarOffset(text, r.start);
        // The result's offsets are UTF-16 units and the edit takes scalars. The end is counted on
        // from the start, so only the span itself is measured.
        const int end =
            start + TextOffsets::scalarLength(QStringView(text).mid(r.start, r.end - r.start));
        controller_.editRope(start, end, r.middle);
        controller_.notifyListeners();
      }
      reperformSearch();
      return async::makeReadyFuture();
    }
    // Not done within a frame: the worker does it, as for a large text.
  }
  const int version = controller_.version();
  // Shares the token with the searches: this serial puts a running one out of date, and a later
  // cancelRunning does the same to this replacement.
  const int serial = ++serial_;
  token_->store(serial);
  auto token = token_;
  std::weak_ptr<bool> alive = alive_;
  auto bytes = controller_.readBytes();
  return bytes
      .then([bytes, query, replacement, token, serial](const std::vector<std::uint8_t>&) {
        return async::WorkerPool::shared().run(
            [bytes, query, replacement, token, serial]() mutable -> Bytes {
              // Stays null when nothing was replaced or the search did not finish, and the steps
              // below then leave the document alone.
              Bytes out;
              {
                const QString text = decodeSearched(bytes.value());
                bytes = {};
                const find::Replacement r =
                    find::replaceAll(text, query, replacement, find::kSearchBudget, token, serial);
                if (r.status == SearchStatus::ok && r.count > 0) out = encodeFound(r.apply(text));
              }
              releaseWorkerHeap();
              return out;
            });
      })
      .then([](const Bytes& bytes) -> async::Future<std::shared_ptr<PenwrightDocument>> {
        if (!bytes) return async::makeReadyFuture(std::shared_ptr<PenwrightDocument>());
        return PenwrightDocument::fromUtf8(bytes);
      })
      .then([this, alive, version](const std::shared_ptr<PenwrightDocument>& document) {
        if (!document) return;
        // Applied only to the version that was read; after other edits the result is dropped, as
        // it would overwrite them with older text.
        if (!alive.expired() && !disposed_ && version == controller_.version()) {
          controller_.replaceDocument(*document);
          reperformSearch();
        }
        document->dispose();
      });
}

// --- toggles and the panel ----------------------------------------------------------------------

void FindController::setRegex(bool on) {
  if (on == isRegex_) return;
  isRegex_ = on;
  reperformSearch();
  // Sent even with an empty query, for which reperformSearch does nothing, so listeners still
  // learn of the toggle.
  emit changed();
}

void FindController::setCaseSensitive(bool on) {
  if (on == caseSensitive_) return;
  caseSensitive_ = on;
  reperformSearch();
  emit changed();
}

void FindController::setReplaceMode(bool on) {
  if (on == replaceMode_) return;
  replaceMode_ = on;
  emit changed();
}

void FindController::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on) {
    emit focusFindRequested();
    reperformSearch();
  } else {
    // query_ is kept when the search is switched off, so switching it on again searches for the
    // same text.
    researchTimer_.cancel();
    dirty_.reset();
    clearMatches();
  }
  emit changed();
}

void FindController::show(bool replace) {
  // When already active, setActive returns at once, so the focus request is sent here; otherwise
  // setActive sends it.
  if (active_) emit focusFindRequested();
  setActive(true);
  setReplaceMode(replace);
}

void FindController::hide() {
  setReplaceMode(false);
  setActive(false);
}

}  // namespace tw::penwright

#include "moc_find_controller.cpp"
