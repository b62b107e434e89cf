// UndoRedoController: the history of one editor page. The controller records an operation per
// edit; undo and redo hand the inverse back to the controller to apply.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "penwright/rope.h"
#include "penwright/selection.h"

namespace tw::penwright {

class PenwrightController;

struct UndoOperation {
  enum class Kind { insertion, deletion, replacement, document };
  Kind kind = Kind::insertion;
  int offset = 0;
  QString removedText;
  QString insertedText;
  int removedLength = 0;
  int insertedLength = 0;
  TextSelection before;
  TextSelection after;
  // Whole-document replacements keep both texts as ropes (owned by the operation).
  std::shared_ptr<Rope> oldRope;
  std::shared_ptr<Rope> newRope;
};

class UndoRedoController {
 public:
  UndoRedoController() = default;
  ~UndoRedoController();
  UndoRedoController(const UndoRedoController&) = delete;
  UndoRedoController& operator=(const UndoRedoController&) = delete;

  void record(UndoOperation op);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void undo();
  void redo();
  // Drops both stacks (a new document was loaded).
  void clear();
  bool isApplying() const { return applying_; }

  // Set by the controller this history is attached to.
  void attach(PenwrightController* controller) { controller_ = controller; }
  PenwrightController* controller() const { return controller_; }

  int addListener(std::function<void()> fn);
  void removeListener(int id);

 private:
  void notify();
  void release(std::vector<UndoOperation>& ops);

  PenwrightController* controller_ = nullptr;
  std::vector<UndoOperation> undo_;
  std::vector<UndoOperation> redo_;
  bool applying_ = false;
  int nextId_ = 0;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace tw::penwright
