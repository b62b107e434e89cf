#include "penwright/undo_redo.h"

#include "penwright/controller.h"

namespace tw::penwright {

UndoRedoController::~UndoRedoController() {
  if (controller_ && controller_->undoController() == this) controller_->setUndoController(nullptr);
  release(undo_);
  release(redo_);
}

void UndoRedoController::release(std::vector<UndoOperation>& ops) {
  for (auto& op : ops) {
    if (op.oldRope) op.oldRope->dispose();
    if (op.newRope) op.newRope->dispose();
  }
  ops.clear();
}

void UndoRedoController::record(UndoOperation op) {
  undo_.push_back(std::move(op));
  release(redo_);
  notify();
}

void UndoRedoController::undo() {
  if (undo_.empty() || !controller_ || applying_) return;
  UndoOperation op = std::move(undo_.back());
  undo_.pop_back();
  applying_ = true;
  controller_->applyUndoStep(op, false);
  applying_ = false;
  redo_.push_back(std::move(op));
  notify();
}

void UndoRedoController::redo() {
  if (redo_.empty() || !controller_ || applying_) return;
  UndoOperation op = std::move(redo_.back());
  redo_.pop_back();
  applying_ = true;
  controller_->applyUndoStep(op, true);
  applying_ = false;
  undo_.push_back(std::move(op));
  notify();
}

void UndoRedoController::clear() {
  release(undo_);
  release(redo_);
  notify();
}

int UndoRedoController::addListener(std::function<void()> fn) {
  listeners_.emplace_back(++nextId_, std::move(fn));
  return nextId_;
}

void UndoRedoController::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UndoRedoController::notify() {
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy) fn();
}

}  // namespace tw::penwright
