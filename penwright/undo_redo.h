// UndoRedoController: the history of one editor page. The controller records an operation per
// edit; consecutive key strokes of one word merge into one step, and groups (an input-method
// composition, a selection removed together with the typing that replaces it) fold into one
// compound step. Undo hands the inverse back to the controller to apply; redo the operation.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "penwright/rope.h"
#include "penwright/selection.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class PenwrightController;

// One step of the history. Offsets and lengths count scalars.
struct UndoOperation {
  enum class Kind { insertion, deletion, replacement, document, compound };
  Kind kind = Kind::insertion;
  int offset = 0;
  QString removedText;
  QString insertedText;
  int removedLength = 0;
  int insertedLength = 0;
  TextSelection before;
  TextSelection after;
  async::TimePoint timestamp{};
  // Whole-document replacements keep both texts as ropes (owned by the operation).
  std::shared_ptr<Rope> oldRope;
  std::shared_ptr<Rope> newRope;
  // The steps of a compound, applied in order.
  std::vector<UndoOperation> children;

  // Only insertions and deletions without a line break, at most kMergeWindowMs apart and
  // continuing where this one ended, merge; a run of blanks and a run of other text stay apart.
  bool canMergeWith(const UndoOperation& next) const;
  UndoOperation mergeWith(const UndoOperation& next) const;
  // The operation that takes this one back, with the selections exchanged.
  UndoOperation inverse() const;
};

class UndoRedoController;

// An open group: every operation recorded from its start until end() folds into one step.
class CompoundHandle {
 public:
  CompoundHandle() = default;
  bool isOpen() const { return open_; }
  // Closes the group; a closed or empty handle does nothing.
  void end();

 private:
  friend class UndoRedoController;
  UndoRedoController* owner_ = nullptr;
  int start_ = 0;
  int dropped_ = 0;
  bool open_ = false;
};

class UndoRedoController {
 public:
  static constexpr int kMaxSteps = 1000;
  static constexpr int kMergeWindowMs = 500;

  UndoRedoController() = default;
  ~UndoRedoController();
  UndoRedoController(const UndoRedoController&) = delete;
  UndoRedoController& operator=(const UndoRedoController&) = delete;

  // Stamps an operation without a timestamp with the scheduler's clock.
  void record(UndoOperation op);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // An open composition is committed first. False with nothing to undo or no controller.
  bool undo();
  bool redo();
  // Drops both stacks and releases their ropes (a new document was shown).
  void clear();
  bool isApplying() const { return applying_; }

  CompoundHandle beginCompoundOperation();
  // Reopens the last step as a group the next operations join; an empty handle without one.
  CompoundHandle resumeLast();

  // Set by the controller this history is attached to. Groups a controller left open end with
  // it.
  void attach(PenwrightController* controller);
  PenwrightController* controller() const { return controller_; }

  // Called after each change of the stacks; the steps recorded inside an open group tell them
  // once, when it closes.
  int addListener(std::function<void()> fn);
  void removeListener(int id);

  // For tests and the page: the steps held and the oldest ones dropped so far.
  int undoDepth() const { return static_cast<int>(undo_.size()); }
  int redoDepth() const { return static_cast<int>(redo_.size()); }
  int dropped() const { return dropped_; }
  const UndoOperation* lastStep() const { return undo_.empty() ? nullptr : &undo_.back(); }

 private:
  friend class CompoundHandle;
  void endGroup(CompoundHandle& handle);
  void groupSince(int index);
  void notify();
  void notifyUnlessGrouping();
  static void release(UndoOperation& op);
  static void release(std::vector<UndoOperation>& ops);

  PenwrightController* controller_ = nullptr;
  std::vector<UndoOperation> undo_;
  std::vector<UndoOperation> redo_;
  int dropped_ = 0;
  bool applying_ = false;
  bool breakMerge_ = false;
  int openGroups_ = 0;
  bool notifyPending_ = false;
  int nextId_ = 0;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

// The scheduler's clock when the thread has one, else the steady clock.
async::TimePoint editorNow();

}  // namespace tw::penwright
