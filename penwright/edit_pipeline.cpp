// The edit pipeline of PenwrightController: routing, the line buffer, rope edits, the line-edit
// log and the typing rules.

#include <QRegularExpression>

#include "penwright/completion/word_chars.h"
#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

namespace {

// A null QChar means the character opens nothing. A quote is its own partner.
QChar partnerOf(QChar c) {
  switch (c.unicode()) {
    case '(':
      return QLatin1Char(')');
    case '{':
      return QLatin1Char('}');
    case '[':
      return QLatin1Char(']');
    case '"':
      return QLatin1Char('"');
    case '\'':
      return QLatin1Char('\'');
    default:
      return QChar();
  }
}

// Quotes are here and in partnerOf too, so handleInsertion has to test for stepping over a closer
// before it tests for opening a pair.
bool isClosing(QChar c) { return QStringLiteral(")}]\"'").contains(c); }

}  // namespace

// --- routing -------------------------------------------------------------------------------

void PenwrightController::edit(int start, int end, const QString& rawText, TextSelection after) {
  const QString text = normalizeLineBreaks(rawText);
  // The caller's selection was worked out for the raw text. Once a "\r" has gone it would land too
  // far on, so the caret goes to the end of the inserted text: "a\r\nb" at 10 leaves it at 13, not
  // 14.
  if (text.size() < rawText.size())
    after = TextSelection::collapsed(start + TextOffsets::scalarLength(text));
  // Only an edit that neither adds nor crosses a line break may use the line buffer. The buffer
  // test comes first and spares both line lookups while typing goes on in the same line.
  const bool oneLine =
      !text.contains(QLatin1Char('\n')) &&
      (isOnBufferedLine(start, end) || getLineAtOffset(start) == getLineAtOffset(end));
  if (oneLine)
    editLine(start, end, text, after);
  else
    editRope(start, end, text, after);
}

// Both ends are inclusive, so typing at the very end of the line stays in the buffer: a start of
// 40 and a length of 5 accept offsets 40 to 45.
bool PenwrightController::isOnBufferedLine(int start, int end) const {
  return bufferPresent() && start >= bufferedLineStart_ &&
         end <= bufferedLineStart_ + bufferLength_;
}

// --- the line buffer -------------------------------------------------------------------------

void PenwrightController::initBuffer(int offset) {
  // Everything is read from the rope, so an earlier buffer has to be flushed before this runs.
  const int line = rope_->getLineAtOffset(offset);
  bufferedLine_ = line;
  bufferedText_ = rope_->getLineText(line);
  bufferedLineStart_ = rope_->getLineStartOffset(line);
  bufferLength_ = TextOffsets::scalarLength(bufferedText_);
  // Stays at the line's length in the rope while bufferLength_ follows the edits; flushBuffer
  // needs it to know how much to remove.
  bufferedRopeLength_ = bufferLength_;
  bufferDirty_ = false;
}

void PenwrightController::dropBuffer() {
  bufferedLine_.reset();
  bufferedText_.clear();
  bufferLength_ = 0;
  bufferDirty_ = false;
}

// Changes only the buffered copy of the line; the rope catches up in flushBuffer. The caller
// ensures that the range lies in one line and that the text has no line break.
void PenwrightController::editLine(int start, int end, const QString& text, TextSelection after) {
  const TextSelection before = selection_;
  if (!isOnBufferedLine(start, end)) {
    flushBuffer();
    initBuffer(start);
  }
  // Document offsets count scalars but QString indexes UTF-16 units. After one character outside
  // the BMP, scalar offset 1 is index 2.
  const int from = TextOffsets::toUtf16Offset(bufferedText_, start - bufferedLineStart_);
  const int to = TextOffsets::toUtf16Offset(bufferedText_, end - bufferedLineStart_);
  const QString removed = bufferedText_.mid(from, to - from);
  bufferedText_.replace(from, to - from, text);
  const int inserted = TextOffsets::scalarLength(text);
  bufferLength_ += inserted - (end - start);
  bufferDirty_ = true;
  selection_ = after;
  ++version_;
  // The version is raised first, so the log entry carries the version that contains this edit. The
  // zeros say that no line breaks were removed or added.
  lineEditLog_.log({*bufferedLine_, 0, 0}, version_);
  change_.typedInLine = true;
  recordChange(start, removed, text, before, after, inserted, end - start);
  if (!removed.isEmpty()) editRemovedText_ = true;
  invalidateImeSnapshotAndScheduleSync();
  scheduleFlush();
}

void PenwrightController::scheduleFlush() {
  // Each edit restarts the delay, so the flush comes kFlushDelayMs after the last one. The
  // callback holds a bare this, so the timer must not fire once the controller is gone.
  flushTimer_.cancel();
  flushTimer_ =
      async::Scheduler::require().timer(async::Duration(kFlushDelayMs), [this] { flushBuffer(); });
}

void PenwrightController::flushBuffer() {
  flushTimer_.cancel();
  flushTimer_ = {};
  if (!bufferPresent()) return;
  // Copied now because dropBuffer resets bufferedLine_ before the line edit is recorded.
  const int line = *bufferedLine_;
  // The whole line is replaced, by its old length: a line of 5 that grew to 8 has 5 removed and 8
  // inserted. version_ is not raised, since editLine did that for each edit.
  if (bufferedRopeLength_ > 0)
    rope_->remove(bufferedLineStart_, bufferedLineStart_ + bufferedRopeLength_);
  if (!bufferedText_.isEmpty()) rope_->insert(bufferedLineStart_, bufferedText_);
  dropBuffer();
  invalidateImeSnapshotAndScheduleSync();
  recordLineEdit({line, 0, 0});
  notifyListeners();
}

// --- rope edits ------------------------------------------------------------------------------

void PenwrightController::editRope(int start, int end, const QString& rawText,
                                   std::optional<TextSelection> after,
                                   std::optional<QString> deleted) {
  // Taken before the flush, which notifies listeners.
  const TextSelection before = selection_;
  // The rope must hold the buffered typing before its length is used or the offsets are applied to
  // it.
  flushBuffer();
  const QString text = normalizeLineBreaks(rawText);
  const int len = rope_->length();
  // Out-of-range offsets are pulled in: with a length of 10, 8 to 15 becomes 8 to 10. An end
  // before the start gives an empty range, a pure insertion.
  const int s = std::clamp(start, 0, len);
  const int e = std::clamp(end, s, len);
  QString removed;
  // applyUndoStep already has the removed text and passes it in. Otherwise the rope is read only
  // if undo will store it, so removed can be empty although e - s is not.
  if (deleted)
    removed = *deleted;
  else if (recordsUndo() && s < e)
    removed = rope_->substring(s, e);
  spliceRope(s, e, text);
  ++version_;
  const int inserted = TextOffsets::scalarLength(text);
  selection_ = after.value_or(TextSelection::collapsed(s + inserted));
  // spliceRope left the line edit in pendingSplice_.
  recordLineEdit(pendingSplice_);
  recordChange(s, removed, text, before, selection_, inserted, e - s);
  if (s < e) editRemovedText_ = true;
  invalidateImeSnapshotAndScheduleSync();
}

void PenwrightController::spliceRope(int start, int end, const QString& text) {
  // Both lines and the line count must be read before the rope changes.
  const int startLine = rope_->getLineAtOffset(start);
  const int endLine = rope_->getLineAtOffset(end);
  const int oldLines = rope_->lineCount();
  if (start < end) rope_->remove(start, end);
  if (!text.isEmpty()) rope_->insert(start, text);
  const int removed = endLine - startLine;
  pendingSplice_ = {startLine, removed, removed + rope_->lineCount() - oldLines};
}

// Feeds both the versioned log and the change being gathered. editLine writes to the log alone, so
// its line reaches change_.lineEdit at the flush.
void PenwrightController::recordLineEdit(const LineEdit& edit) {
  lineEditLog_.log(edit, version_);
  change_.lineEdit = change_.lineEdit ? mergeLineEdits(*change_.lineEdit, edit) : edit;
}

void PenwrightController::recordChange(int offset, const QString& removed, const QString& inserted,
                                       const TextSelection& before, const TextSelection& after,
                                       int insertedLength, int removedLength) {
  if (insertedLength == 0 && removedLength == 0) return;
  // Comes before the undo test, so edits that are not recorded are announced too.
  notifyEdit(offset, removedLength, insertedLength);
  if (!recordsUndo()) return;
  UndoOperation op;
  // Chosen by the lengths, not the strings.
  op.kind = removedLength == 0    ? UndoOperation::Kind::insertion
            : insertedLength == 0 ? UndoOperation::Kind::deletion
                                  : UndoOperation::Kind::replacement;
  op.offset = offset;
  op.removedText = removed;
  op.insertedText = inserted;
  op.removedLength = removedLength;
  op.insertedLength = insertedLength;
  op.before = before;
  op.after = after;
  undo_->record(std::move(op));
}

// --- typing ----------------------------------------------------------------------------------

void PenwrightController::handleInsertion(int offset, const QString& rawText, TextSelection after) {
  if ((undo_ && undo_->isApplying()) || offset < 0 || offset > length()) return;
  QString text = rawText;
  // Typing a closer in front of the same character only moves the caret past it: no text changes
  // and no undo entry is made.
  if (text.size() == 1 && isClosing(text[0]) && charAt(offset) == text) {
    selection_ = TextSelection::collapsed(offset + 1);
    change_.typedInLine = true;
    notifyListeners();
    return;
  }
  if (text.size() == 1 && !partnerOf(text[0]).isNull()) {
    const QChar c = text[0];
    const bool quote = c == QLatin1Char('"') || c == QLatin1Char('\'');
    const QString before = offset > 0 ? charAt(offset - 1) : QString();
    // A quote right after a word character is inserted alone, so the apostrophe in "don't" gets no
    // partner. Brackets are paired regardless of what precedes them.
    if (!(quote && !before.isEmpty() && words::isWordChar(before[0]))) {
      text = QString(c) + partnerOf(c);
      after = TextSelection::collapsed(offset + 1);
    }
  } else if (text == QLatin1String("\n")) {
    const int line = getLineAtOffset(offset);
    const QString lineText = getLineText(line);
    const int column = TextOffsets::toUtf16Offset(lineText, offset - getLineStartOffset(line));
    const QString head = lineText.left(column);
    static const QRegularExpression leading(QStringLiteral("^\\s*"));
    static const QRegularExpression opens(QStringLiteral("[:{\\[(]\\s*$"));
    // Indentation comes from the text before the caret only, so Enter in the middle of leading
    // spaces repeats just those on its left.
    const QString indent = leading.match(head).captured(0);
    const QString extra = opens.match(head).hasMatch() ? tabSpace() : QString();
    const QString trimmed = head.trimmed();
    const QChar last = trimmed.isEmpty() ? QChar() : trimmed.back();
    const auto next = firstNonSpaceFrom(line, column);
    // A colon earns extra indentation through opens but has no partner, so only a bracket facing
    // its own closer gets the second line.
    const bool between =
        !last.isNull() && QStringLiteral("{([").contains(last) && next && *next == partnerOf(last);
    text = QLatin1Char('\n') + indent + extra;
    // With four spaces from tabSpace(), Enter between the braces of an unindented "{}" inserts
    // "\n", four spaces and "\n". The closer lands on a line of its own and the caret at offset +
    // 5, on the middle line.
    if (between) text += QLatin1Char('\n') + indent;
    after = TextSelection::collapsed(offset + 1 + TextOffsets::scalarLength(indent + extra));
  }
  edit(offset, offset, text, after);
  notifyListeners();
}

void PenwrightController::handleDeletion(int start, int end, TextSelection after) {
  if (undo_ && undo_->isApplying()) return;
  // A bad range is dropped here, whereas editRope would clamp it.
  if (start < 0 || start > end || end > length()) return;
  edit(start, end, QString(), after);
  notifyListeners();
}

// --- undo ------------------------------------------------------------------------------------

void PenwrightController::applyUndoStep(const UndoOperation& op) {
  flushBuffer();
  closeCompletion();
  change_.selectionChanged = true;
  switch (op.kind) {
    case UndoOperation::Kind::compound:
      // Children run in stored order, each setting the selection and notifying, so the last
      // child's selection stands.
      for (const auto& child : op.children) applyUndoStep(child);
      return;
    case UndoOperation::Kind::document:
      // The stored ropes stay with the history: the document gets a snapshot.
      replaceRope(op.newRope->snapshot(), op.after);
      break;
    case UndoOperation::Kind::replacement:
    case UndoOperation::Kind::deletion:
    case UndoOperation::Kind::insertion:
      editRope(op.offset, op.offset + op.removedLength, op.insertedText, op.after, op.removedText);
      break;
  }
  if (op.kind == UndoOperation::Kind::document) {
    // The length is read after the change, so the stored selection is clamped to the new text. A
    // document step keeps only the caret; the others restore both ends.
    const int len = length();
    selection_ = TextSelection::collapsed(std::clamp(op.after.extent, 0, len));
  } else {
    const int len = length();
    selection_ = {std::clamp(op.after.base, 0, len), std::clamp(op.after.extent, 0, len),
                  op.after.upstream};
  }
  notifyListeners();
}

void PenwrightController::invalidateImeSnapshotAndScheduleSync() {
  // Set before the early return, so the projection is marked stale even when no update is
  // requested during a platform edit or a composition.
  ime_.projectionDirty = true;
  if (ime_.applyingPlatformEdit || ime_.composition) return;
  requestIme(ImeRequest::update);
}

}  // namespace tw::penwright
