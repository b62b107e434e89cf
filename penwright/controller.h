// PenwrightController: the editing model behind one code-editor view. It owns the document's
// rope, the selection, a one-line edit buffer, the version and a bounded log of line edits.
// Every text change goes through one pipeline (edit_pipeline.cpp): an edit inside one line goes
// to the line buffer, so typing makes no rope call per key stroke; the buffer is written back
// 100 ms after the last stroke or as soon as anything needs the rope. Every read sees the
// buffered text. Offsets count Unicode scalars; only QString indexes are UTF-16.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "penwright/document.h"
#include "penwright/editing/ime_state.h"
#include "penwright/folding/folded_lines_index.h"
#include "penwright/line_edit.h"
#include "penwright/rope.h"
#include "penwright/selection.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class UndoRedoController;

class PenwrightController {
 public:
  static constexpr int kFlushDelayMs = 100;

  PenwrightController();
  ~PenwrightController();
  PenwrightController(const PenwrightController&) = delete;
  PenwrightController& operator=(const PenwrightController&) = delete;

  // Installs a snapshot of the document's rope; the caller keeps and disposes the document.
  void load(const PenwrightDocument& document);
  // The whole text replaced by the document's, as one undoable step keeping the caret.
  void replaceDocument(const PenwrightDocument& document);
  void setUndoController(UndoRedoController* undo);
  UndoRedoController* undoController() const { return undo_; }
  void dispose();
  bool disposed() const { return disposed_; }
  // Shared with work that finishes later: true once the controller is disposed or destroyed.
  std::shared_ptr<const bool> goneFlag() const { return gone_; }

  // Reads; all of them see unflushed typing.
  QString text() const;
  int length() const;
  int lineCount() const;
  QString getLineText(int line) const;
  int getLineStartOffset(int line) const;
  int getLineAtOffset(int offset) const;
  QStringList getLinesRange(int startLine, int endLine) const;
  async::Future<QString> readText();
  async::Future<std::vector<std::uint8_t>> readBytes();
  bool isModified() const;
  QString tabSpace() const;
  int version() const { return version_; }
  const Rope& rope() const { return *rope_; }

  // The line buffer, for the text area (a dirty buffered line is shown from here).
  std::optional<int> bufferedLine() const { return bufferedLine_; }
  bool bufferDirty() const { return bufferDirty_; }
  const QString& bufferedText() const { return bufferedText_; }

  const TextSelection& selection() const { return selection_; }
  void setSelection(TextSelection selection);
  const std::map<int, FoldRange>& foldings() const { return foldings_; }
  void setFoldings(std::map<int, FoldRange> foldings) {
    foldings_ = std::move(foldings);
    foldIndex_.rebuild(foldings_);
  }
  // The folded ranges of foldings, for a lookup of what hides a line.
  const FoldedLinesIndex& foldIndex() const { return foldIndex_; }

  // Change listeners are called in registration order; edit listeners over a copy, so they
  // may add or remove edit listeners.
  int addListener(std::function<void()> fn);
  void removeListener(int id);
  int addEditListener(std::function<void(int offset, int removed, int inserted)> fn);
  void removeEditListener(int id);
  void notifyListeners();
  PenwrightChange takeChange();

  // The pipeline.
  void edit(int start, int end, const QString& text, TextSelection after);
  void editRope(int start, int end, const QString& text,
                std::optional<TextSelection> after = std::nullopt,
                std::optional<QString> deleted = std::nullopt);
  void handleInsertion(int offset, const QString& text, TextSelection after);
  void handleDeletion(int start, int end, TextSelection after);
  void replaceRope(std::shared_ptr<Rope> rope, TextSelection selection);
  void flushBuffer();
  QString documentSubstring(int start, int end) const;
  QString charAt(int offset) const;
  std::optional<QChar> firstNonSpaceFrom(int line, int column) const;
  std::optional<LineEdit> linesEditedBetween(int from, int to) const;
  bool recordsUndo() const;
  // An undo or redo step is being applied: typed and input-method edits are dropped meanwhile.
  bool applyingUndo() const;
  // The offset of the line's break, or the document's length for the last line.
  int lineEndOffset(int line) const {
    return line + 1 < lineCount() ? getLineStartOffset(line + 1) - 1 : length();
  }
  bool editRemovedText() const { return editRemovedText_; }
  void resetEditRemovedText() { editRemovedText_ = false; }

  // Applies one history step (undo passes the inverse); the history records nothing meanwhile.
  void applyUndoStep(const UndoOperation& op);

  // Input method (penwright/editing/input_method.h applies its events). The composition is
  // drawn over the document, never in it.
  const std::optional<ImeComposition>& composition() const { return ime_.composition; }
  bool hasComposition() const { return ime_.composition.has_value(); }
  // Inserts the composing text where it shows, as the last part of its undo step, and asks the
  // item to reset the input method so it forgets its marked text. Nothing without one.
  void commitComposition();
  // The same when the input method went away (focus left, the item closed): nothing is asked of
  // the input method, whose marked text is gone already.
  void commitCompositionOnClose();
  // Drops an open composition without inserting it (a new document was loaded).
  void dropComposition();
  // The item's link to Qt's input method: told when the window must be queried again or the
  // input method reset.
  void setInputMethodSink(std::function<void(ImeRequest)> sink) { ime_.sink = std::move(sink); }
  ImeState& ime() { return ime_; }
  // The input method's edits flag what they changed for the view.
  void noteCompositionChanged() { change_.compositionChanged = true; }
  void noteSelectionChanged() { change_.selectionChanged = true; }
  const ImeState& ime() const { return ime_; }
  void requestIme(ImeRequest request) const {
    if (ime_.sink) ime_.sink(request);
  }

  bool readOnly = false;
  int tabSize = 1;
  bool useSpaces = false;

  // Clipboard (penwright/editing/clipboard.h): the text of the last whole-line copy, none after
  // any other copy; called when a copy could not be written, and when a paste was refused (the
  // clipboard held more text than a paste takes).
  std::optional<QString> lastCopiedLine;
  std::function<void()> onClipboardWriteFailed;
  std::function<void()> onClipboardReadFailed;
  // Called where an edit or a caret step closes the suggestion list (set by the completion).
  std::function<void()> onCloseCompletion;
  void closeCompletion() const {
    if (onCloseCompletion) onCloseCompletion();
  }

 private:
  bool bufferPresent() const { return bufferDirty_ && bufferedLine_.has_value(); }
  int bufferScalars() const { return bufferLength_; }
  bool isOnBufferedLine(int start, int end) const;
  void editLine(int start, int end, const QString& text, TextSelection after);
  void initBuffer(int offset);
  void dropBuffer();
  void scheduleFlush();
  void spliceRope(int start, int end, const QString& text);
  void recordLineEdit(const LineEdit& edit);
  void recordChange(int offset, const QString& removed, const QString& inserted,
                    const TextSelection& before, const TextSelection& after, int insertedLength,
                    int removedLength);
  void notifyEdit(int offset, int removed, int inserted);
  void replaceDocumentState(std::shared_ptr<Rope> rope, std::optional<QString> text);
  // Marks the input method's window stale and tells the item, unless the input method's own
  // edit is being applied or a composition is open (the input method then holds its own text).
  void invalidateImeSnapshotAndScheduleSync();
  void commitCompositionInPlace();

  std::shared_ptr<Rope> rope_;
  TextSelection selection_;
  int version_ = 0;
  std::optional<int> bufferedLine_;
  QString bufferedText_;
  int bufferedLineStart_ = 0;
  int bufferedRopeLength_ = 0;
  int bufferLength_ = 0;  // scalars of bufferedText_
  bool bufferDirty_ = false;
  async::Timer flushTimer_;
  mutable std::optional<QString> cachedText_;
  mutable int cachedTextVersion_ = -1;
  LineEditLog lineEditLog_;
  PenwrightChange change_;
  bool editRemovedText_ = false;
  std::shared_ptr<Rope> baseline_;
  int baselineVersion_ = 0;
  int baselineLength_ = 0;
  mutable std::optional<std::pair<bool, int>> modifiedCache_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  std::vector<std::pair<int, std::function<void(int, int, int)>>> editListeners_;
  int nextListenerId_ = 0;
  UndoRedoController* undo_ = nullptr;
  std::map<int, FoldRange> foldings_;
  FoldedLinesIndex foldIndex_;
  LineEdit pendingSplice_;
  ImeState ime_;
  bool disposed_ = false;
  std::shared_ptr<bool> gone_ = std::make_shared<bool>(false);
};

}  // namespace tw::penwright
