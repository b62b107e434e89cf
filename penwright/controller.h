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
  void setFoldings(std::map<int, FoldRange> foldings) { foldings_ = std::move(foldings); }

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
  bool editRemovedText() const { return editRemovedText_; }
  void resetEditRemovedText() { editRemovedText_ = false; }

  // Undo applies the inverse of an operation without recording it.
  void applyUndoStep(const struct UndoOperation& op, bool redo);

  bool readOnly = false;
  int tabSize = 1;
  bool useSpaces = false;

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
  void invalidateImeSnapshotAndScheduleSync() {}  // filled by the input-method bridge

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
  LineEdit pendingSplice_;
  bool disposed_ = false;
};

// Letters, digits and the underscore: a quote typed right after one goes in alone.
bool isWordChar(QChar c);

}  // namespace tw::penwright
