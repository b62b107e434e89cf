/*
 * Serves reads, selection changes and whole-document swaps over a rope plus one line whose newer
 * text may still sit in a buffer. While bufferPresent(), reads lay the buffered line over the
 * rope's copy and shift offsets behind it by bufferLength_ - bufferedRopeLength_; work that needs
 * the rope itself calls flushBuffer() first. version_ keys the cached text and the cached modified
 * answer, so a swap of the rope has to raise it. Swaps update rope, version and selection before
 * edit listeners hear of them, and change listeners come last.
 */
#include "penwright/controller.h"

#include <malloc.h>

#include "penwright/text_offsets.h"
#include "penwright/thresholds.h"
#include "penwright/undo_redo.h"
#include "platform/async/worker_pool.h"

namespace tw::penwright {

namespace {

// A large document's whole copies, tens of megabytes on several threads (the bytes a find or a
// long completion walk reads, their decoded text): once glibc frees one such mapped block it
// raises its mmap threshold past it, and every later copy comes from a thread's arena, where
// the freed pages stay resident find after find. A fixed threshold, set when the first large
// document is read whole, keeps them mapped, so each copy's pages go back when it is freed.
constexpr int kMappedBlockBytes = 4 << 20;

void keepLargeCopiesMapped() {
  // The static's initializer runs once per process, also when threads race here; the comma
  // expression drops mallopt's result, so a refused setting is not retried.
  static const bool once = (::mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes), true);
  (void)once;
}

}  // namespace

PenwrightController::PenwrightController()
    : rope_(Rope::create(QString())), lineEditLog_(kLineEditLogSize) {}

PenwrightController::~PenwrightController() { dispose(); }

void PenwrightController::dispose() {
  // The destructor calls this again after an explicit dispose, so the second run must do nothing.
  if (disposed_) return;
  disposed_ = true;
  *gone_ = true;
  flushTimer_.cancel();
  listeners_.clear();
  editListeners_.clear();
  ime_.compositionGroup = {};
  ime_.composition.reset();
  ime_.sink = nullptr;
  // Comes after the composition group was emptied, so the end() inside acts on an empty group, and
  // before the ropes go, while the history is still attached to a whole controller.
  setUndoController(nullptr);
  if (rope_) rope_->dispose();
  if (baseline_) baseline_->dispose();
}

void PenwrightController::setUndoController(UndoRedoController* undo) {
  // The same history returns early only while it still points here; one that was attached
  // elsewhere meanwhile is attached again below.
  if (undo == undo_ && (!undo || undo->controller() == this)) return;
  // An open composition's group belongs to the history it was opened in.
  ime_.compositionGroup.end();
  ime_.compositionGroup = {};
  if (undo_ && undo_->controller() == this) undo_->attach(nullptr);
  undo_ = undo;
  if (undo_) undo_->attach(this);
}

// --- reads -------------------------------------------------------------------------------

int PenwrightController::length() const {
  // With 100 scalars in the rope and a buffered line that grew from 10 to 13, the length is 100 +
  // 13 - 10 = 103.
  if (!bufferPresent()) return rope_->length();
  return rope_->length() + bufferLength_ - bufferedRopeLength_;
}

int PenwrightController::lineCount() const { return rope_->lineCount(); }

int PenwrightController::getLineAtOffset(int offset) const {
  if (!bufferPresent()) return rope_->getLineAtOffset(offset);
  const int s = bufferedLineStart_, b = bufferLength_, r = bufferedRopeLength_;
  // Maps an offset behind the buffered line back to the rope's: with s = 20, r = 10 and b = 13,
  // offset 40 is the rope's 37. Offset 33, the end of the buffered line, still belongs to that
  // line.
  if (offset > s + b) return rope_->getLineAtOffset(offset + r - b);
  if (offset >= s) return *bufferedLine_;
  return rope_->getLineAtOffset(offset);
}

int PenwrightController::getLineStartOffset(int line) const {
  const int start = rope_->getLineStartOffset(line);
  // The buffered line's own start is unaffected by its new length; only the lines after it move.
  if (bufferPresent() && line > *bufferedLine_) return start + bufferLength_ - bufferedRopeLength_;
  return start;
}

QString PenwrightController::getLineText(int line) const {
  if (bufferPresent() && line == *bufferedLine_) return bufferedText_;
  return rope_->getLineText(line);
}

QStringList PenwrightController::getLinesRange(int startLine, int endLine) const {
  QStringList lines = rope_->cachedLinesRange(startLine, endLine);
  if (bufferPresent() && *bufferedLine_ >= startLine && *bufferedLine_ < endLine)
    lines[*bufferedLine_ - startLine] = bufferedText_;
  return lines;
}

QString PenwrightController::text() const {
  if (cachedText_ && cachedTextVersion_ == version_) return *cachedText_;
  QString whole;
  if (!bufferPresent()) {
    whole = rope_->getText();
  } else {
    whole = rope_->substring(0, bufferedLineStart_) + bufferedText_ +
            rope_->substring(bufferedLineStart_ + bufferedRopeLength_);
  }
  cachedText_ = whole;
  cachedTextVersion_ = version_;
  return whole;
}

QString PenwrightController::documentSubstring(int start, int end) const {
  // Answers from the cache only when it is already filled for this version; it does not build the
  // whole text for the sake of one read.
  if (start == 0 && end >= length() && cachedText_ && cachedTextVersion_ == version_)
    return *cachedText_;
  if (!bufferPresent()) return rope_->substring(start, end);
  const int s = bufferedLineStart_, b = bufferLength_, r = bufferedRopeLength_;
  QString out;
  // Up to three pieces: before, inside and behind the buffered line. With s = 20, b = 13 and r =
  // 10, reading [15, 40) takes the rope's [15, 20), the buffer's [0, 13) and the rope's [30, 37).
  if (start < s) out += rope_->substring(start, std::min(end, s));
  if (start < s + b && s < end)
    out += TextOffsets::scalarSubstring(bufferedText_, std::max(start, s) - s,
                                        std::min(end, s + b) - s);
  if (end > s + b) out += rope_->substring(std::max(start, s + b) + r - b, end + r - b);
  return out;
}

QString PenwrightController::charAt(int offset) const {
  if (offset < 0 || offset >= length()) return {};
  return documentSubstring(offset, offset + 1);
}

std::optional<QChar> PenwrightController::firstNonSpaceFrom(int line, int column) const {
  const int lines = lineCount();
  for (int l = line; l < lines; ++l) {
    const QString t = getLineText(l);
    // The column, a UTF-16 index, applies to the first line only; later lines are searched from
    // their start.
    for (int i = l == line ? column : 0; i < t.size(); ++i)
      if (!t[i].isSpace()) return t[i];
  }
  return std::nullopt;
}

QString PenwrightController::tabSpace() const {
  return QString(std::max(tabSize, 0), useSpaces ? QLatin1Char(' ') : QLatin1Char('\t'));
}

async::Future<QString> PenwrightController::readText() {
  // A short text is ready at once; a long one is fetched as bytes and decoded on a worker, so the
  // calling thread does not pay for the decoding.
  if (length() < kBackgroundTextSize) return async::makeReadyFuture(text());
  return readBytes().then([](const std::vector<std::uint8_t>& bytes) {
    return async::WorkerPool::shared().run(
        [](const std::vector<std::uint8_t>& b) {
          return QString::fromUtf8(reinterpret_cast<const char*>(b.data()),
                                   static_cast<qsizetype>(b.size()));
        },
        bytes);
  });
}

async::Future<std::vector<std::uint8_t>> PenwrightController::readBytes() {
  if (length() < kBackgroundTextSize) {
    const QByteArray utf8 = text().toUtf8();
    return async::makeReadyFuture(std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
  }
  keepLargeCopiesMapped();
  // The snapshot is taken of the rope alone, so typing still in the buffer would be absent from
  // the bytes without this.
  flushBuffer();
  // The document may change meanwhile: the snapshot keeps the text as it is now.
  std::shared_ptr<Rope> snap = rope_->snapshot();
  return snap->utf8Bytes().whenComplete([snap] { snap->dispose(); });
}

bool PenwrightController::isModified() const {
  // Composing text is not in the document yet, so no comparison below could see it. The checks
  // then run from cheap to costly, and the full text comparison comes last.
  if (ime_.composition) return true;
  if (version_ == baselineVersion_) return false;
  if (length() != baselineLength_) return true;
  // Without a baseline nothing was loaded and baselineLength_ is still 0, so equal lengths mean
  // the text is empty, as it was at the start.
  if (!baseline_) return false;
  if (modifiedCache_ && modifiedCache_->second == version_) return modifiedCache_->first;
  const bool same = bufferPresent() ? rope_->sameText(*baseline_, bufferedLineStart_,
                                                      bufferedRopeLength_, bufferedText_)
                                    : rope_->sameText(*baseline_);
  modifiedCache_ = std::make_pair(!same, version_);
  return !same;
}

std::optional<LineEdit> PenwrightController::linesEditedBetween(int from, int to) const {
  return lineEditLog_.between(from, to);
}

bool PenwrightController::recordsUndo() const { return undo_ && !undo_->isApplying(); }

bool PenwrightController::applyingUndo() const { return undo_ && undo_->isApplying(); }

// --- selection and notification --------------------------------------------------------

void PenwrightController::setSelection(TextSelection selection) {
  if (selection == selection_) return;
  const bool composing = ime_.composition.has_value();
  if (composing) {
    // The composing text goes in where it shows; what lay after it moves along.
    const int at = ime_.composition->start;
    // Measured while the composition is still open. With 2 scalars composed at 5, a requested
    // caret at 8 becomes 10, while one at 5 stays before the inserted text.
    const int n = TextOffsets::scalarLength(ime_.composition->commitText);
    commitCompositionInPlace();
    if (n > 0) {
      if (selection.base > at) selection.base += n;
      if (selection.extent > at) selection.extent += n;
    }
  }
  flushBuffer();
  // Read after the commit, so that a selection reaching into the newly inserted text is not
  // clamped to the old length.
  const int len = length();
  selection.base = std::clamp(selection.base, 0, len);
  selection.extent = std::clamp(selection.extent, 0, len);
  selection_ = selection;
  change_.selectionChanged = true;
  ime_.projectionDirty = true;
  if (composing)
    requestIme(ImeRequest::reset);
  else
    invalidateImeSnapshotAndScheduleSync();
  notifyListeners();
}

int PenwrightController::addListener(std::function<void()> fn) {
  // Both kinds of listener draw from one counter that starts at 1, so an id is unique across the
  // two lists and -1 matches none.
  listeners_.emplace_back(++nextListenerId_, std::move(fn));
  return nextListenerId_;
}

void PenwrightController::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

int PenwrightController::addEditListener(std::function<void(int, int, int)> fn) {
  editListeners_.emplace_back(++nextListenerId_, std::move(fn));
  return nextListenerId_;
}

void PenwrightController::removeEditListener(int id) {
  std::erase_if(editListeners_, [id](const auto& l) { return l.first == id; });
}

void PenwrightController::notifyListeners() {
  if (disposed_) return;
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second();
}

void PenwrightController::notifyEdit(int offset, int removed, int inserted) {
  // Because of the copy, a listener removed during the round is still called in it, and one added
  // is first called for the next edit.
  const auto copy = editListeners_;
  for (const auto& [id, fn] : copy) fn(offset, removed, inserted);
}

// Hands over the flags gathered since the last call and resets them, so a second caller gets an
// empty change.
PenwrightChange PenwrightController::takeChange() { return std::exchange(change_, {}); }

// --- whole documents -----------------------------------------------------------------------

void PenwrightController::load(const PenwrightDocument& document) {
  replaceDocumentState(document.rope->snapshot(), document.text);
}

void PenwrightController::replaceDocumentState(std::shared_ptr<Rope> rope,
                                               std::optional<QString> text) {
  // Taken before the buffer is dropped, because length() counts the buffered text that edit
  // listeners have seen.
  const int oldLength = length();
  flushTimer_.cancel();
  // Dropped rather than flushed: the typing belongs to the text being replaced.
  dropBuffer();
  if (ime_.composition) {
    dropComposition();
    requestIme(ImeRequest::reset);
  }
  rope_->dispose();
  rope_ = std::move(rope);
  ++version_;
  if (baseline_) baseline_->dispose();
  baseline_ = rope_->snapshot();
  // Baseline and current version agree from here, so isModified() answers false without comparing
  // until the version moves on.
  baselineVersion_ = version_;
  baselineLength_ = baseline_->length();
  modifiedCache_.reset();
  lineEditLog_.clear(version_);
  cachedText_ = std::move(text);
  cachedTextVersion_ = cachedText_ ? version_ : -1;
  selection_ = TextSelection::collapsed(rope_->length());
  foldings_.clear();
  foldIndex_ = {};
  change_ = {};
  change_.documentReplaced = true;
  ime_.lastSentWindow.reset();  // the input method's window was of the old text
  invalidateImeSnapshotAndScheduleSync();
  notifyEdit(0, oldLength, rope_->length());
  notifyListeners();
}

void PenwrightController::replaceDocument(const PenwrightDocument& document) {
  // Done before the comparison, so the composed text counts as part of the old document.
  commitComposition();
  const bool same = bufferPresent() ? rope_->sameText(*document.rope, bufferedLineStart_,
                                                      bufferedRopeLength_, bufferedText_)
                                    : rope_->sameText(*document.rope);
  // Equal text leaves version, caret and undo history as they are, and change listeners are not
  // called for the swap.
  if (same) return;
  replaceRope(document.rope->snapshot(), selection_);
  notifyListeners();
}

// Swaps the rope and tells edit listeners, but leaves notifyListeners() to the caller, as
// replaceDocument does.
void PenwrightController::replaceRope(std::shared_ptr<Rope> rope, TextSelection selection) {
  closeCompletion();
  const TextSelection before = selection_;
  // Must precede taking the old rope, which would otherwise lack the last typing, both in its
  // length and in the undo step.
  flushBuffer();
  std::shared_ptr<Rope> old = rope_;
  const int oldLength = old->length(), oldLines = old->lineCount();
  rope_ = std::move(rope);
  ++version_;
  // Only the extent survives, as a caret: extent 50 in a new text of 30 scalars lands at 30.
  selection_ = TextSelection::collapsed(std::min(selection.extent, rope_->length()));
  // Logged as one edit over the whole text: going from 10 to 12 lines records {0, 9, 11}.
  recordLineEdit({0, oldLines - 1, rope_->lineCount() - 1});
  notifyEdit(0, oldLength, rope_->length());
  if (recordsUndo()) {
    UndoOperation op;
    op.kind = UndoOperation::Kind::document;
    op.before = before;
    op.after = selection_;
    // The undo step takes over the old rope, so it is disposed here only when nothing is recorded.
    // The new side is a snapshot, since rope_ itself goes on being edited.
    op.oldRope = old;
    op.newRope = rope_->snapshot();
    undo_->record(std::move(op));
  } else {
    old->dispose();
  }
  editRemovedText_ = true;
  invalidateImeSnapshotAndScheduleSync();
}

}  // namespace tw::penwright
