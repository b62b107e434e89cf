/*
 * Keeps the undo and redo stacks of an editor. New steps are merged into the top of the undo stack
 * or pushed on it; undo and redo move one step between the stacks while the controller applies it.
 * During that time applying_ turns record, undo and redo away, so the edits made by applying do
 * not enter the history again. Groups remember a start index and fold what lies above it when they
 * close. Ropes are disposed of explicitly when a step leaves the history.
 */
#include "penwright/undo_redo.h"

#include <chrono>
#include <cstdlib>

#include "penwright/controller.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

async::TimePoint editorNow() {
  if (auto* s = async::Scheduler::current()) return s->now();
  return async::Clock::now();
}

namespace undo_impl {

bool endsBlank(const QString& t) {
  return !t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t'));
}
bool startsBlank(const QString& t) {
  return !t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('\t'));
}

long long millisApart(async::TimePoint a, async::TimePoint b) {
  return std::llabs(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}

}  // namespace undo_impl
using namespace undo_impl;

// --- operations ------------------------------------------------------------------------------

bool UndoOperation::canMergeWith(const UndoOperation& next) const {
  if (next.kind != kind) return false;
  // A gap of exactly kMergeWindowMs still merges.
  if (millisApart(timestamp, next.timestamp) > UndoRedoController::kMergeWindowMs) return false;
  if (kind == Kind::insertion) {
    if (next.offset != offset + insertedLength) return false;
    if (insertedText.contains(QLatin1Char('\n')) || next.insertedText.contains(QLatin1Char('\n')))
      return false;
    if (insertedText.isEmpty() || next.insertedText.isEmpty()) return true;
    // Typing "ab cd" therefore leaves three steps, "ab", " " and "cd", because the merge stops
    // wherever blank and other text meet.
    return endsBlank(insertedText) == startsBlank(next.insertedText);
  }
  if (kind == Kind::deletion) {
    if (removedText.contains(QLatin1Char('\n')) || next.removedText.contains(QLatin1Char('\n')))
      return false;
    // After a deletion at 5, Backspace removes one scalar at 4 (5 - 1), while Delete removes again
    // at 5.
    return next.offset == offset - next.removedLength || next.offset == offset;
  }
  return false;
}

// Expects canMergeWith(next) to have held. The first step's selection before is kept and the newer
// timestamp taken, so the merge window slides and steady typing can grow one step far beyond 500
// ms.
UndoOperation UndoOperation::mergeWith(const UndoOperation& next) const {
  UndoOperation merged = *this;
  merged.after = next.after;
  merged.timestamp = next.timestamp;
  if (kind == Kind::insertion) {
    merged.insertedText = insertedText + next.insertedText;
    merged.insertedLength = insertedLength + next.insertedLength;
  } else {
    // Backwards (Backspace) puts the newer text in front; forwards (Delete) behind.
    const bool backwards = next.offset == offset - next.removedLength && next.removedLength > 0;
    // Removing "c" at 2 and then "b" at 1 gives "bc" at 1; forwards both offsets are equal.
    merged.offset = next.offset;
    merged.removedText =
        backwards ? next.removedText + removedText : removedText + next.removedText;
    merged.removedLength = removedLength + next.removedLength;
  }
  return merged;
}

UndoOperation UndoOperation::inverse() const {
  UndoOperation inv;
  inv.offset = offset;
  inv.before = after;
  inv.after = before;
  inv.timestamp = editorNow();
  switch (kind) {
    case Kind::insertion:
    case Kind::deletion:
    case Kind::replacement:
      inv.kind = kind == Kind::insertion  ? Kind::deletion
                 : kind == Kind::deletion ? Kind::insertion
                                          : Kind::replacement;
      inv.removedText = insertedText;
      inv.removedLength = insertedLength;
      inv.insertedText = removedText;
      inv.insertedLength = removedLength;
      break;
    case Kind::document:
      inv.kind = Kind::document;
      // The ropes are shared with the original, not copied, so the inverse is usable only until
      // the original is released.
      inv.oldRope = newRope;
      inv.newRope = oldRope;
      break;
    case Kind::compound:
      inv.kind = Kind::compound;
      // Later children were recorded against the text the earlier ones left, so they have to be
      // taken back first.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        inv.children.push_back(it->inverse());
      break;
  }
  return inv;
}

// --- the history -----------------------------------------------------------------------------

UndoRedoController::~UndoRedoController() {
  if (controller_ && controller_->undoController() == this) controller_->setUndoController(nullptr);
  release(undo_);
  release(redo_);
}

void UndoRedoController::release(UndoOperation& op) {
  if (op.oldRope) op.oldRope->dispose();
  if (op.newRope) op.newRope->dispose();
  op.oldRope.reset();
  op.newRope.reset();
  release(op.children);
}

void UndoRedoController::release(std::vector<UndoOperation>& ops) {
  for (auto& op : ops) release(op);
  ops.clear();
}

void UndoRedoController::record(UndoOperation op) {
  if (applying_) return;
  if (op.timestamp == async::TimePoint{}) op.timestamp = editorNow();
  // The undone steps no longer fit the text once a new edit is made, whether that edit merges or
  // not.
  release(redo_);
  // breakMerge_ holds for one record only. It keeps the first step of a group from merging into
  // the step below the group's start index, where folding would miss it.
  if (!undo_.empty() && !breakMerge_ && undo_.back().canMergeWith(op)) {
    undo_.back() = undo_.back().mergeWith(op);
  } else {
    undo_.push_back(std::move(op));
    while (static_cast<int>(undo_.size()) > kMaxSteps) {
      release(undo_.front());
      undo_.erase(undo_.begin());
      // Open groups hold indexes into undo_, and this count lets endGroup shift them by the steps
      // erased at the front.
      ++dropped_;
    }
  }
  breakMerge_ = false;
  notifyUnlessGrouping();
}

void UndoRedoController::attach(PenwrightController* controller) {
  if (controller == controller_) return;
  controller_ = controller;
  // A composition abandoned with its controller closes no group: its steps are told now.
  openGroups_ = 0;
  if (notifyPending_) notify();
}

bool UndoRedoController::undo() {
  if (applying_) return false;
  if (controller_) controller_->commitComposition();
  // Looked at only after the commit, which may itself change the stack.
  if (undo_.empty() || !controller_) return false;
  UndoOperation op = std::move(undo_.back());
  undo_.pop_back();
  const UndoOperation inv = op.inverse();
  applying_ = true;
  try {
    controller_->applyUndoStep(inv);
  } catch (...) {
    // The step is in neither stack here, so its ropes are released before the exception goes on.
    applying_ = false;
    release(op);
    throw;
  }
  // The original goes to the redo stack, not the inverse, so redo can apply it as it stands.
  redo_.push_back(std::move(op));
  applying_ = false;
  notify();
  return true;
}

bool UndoRedoController::redo() {
  if (applying_) return false;
  if (controller_) controller_->commitComposition();
  if (redo_.empty() || !controller_) return false;
  UndoOperation op = std::move(redo_.back());
  redo_.pop_back();
  applying_ = true;
  try {
    controller_->applyUndoStep(op);
  } catch (...) {
    applying_ = false;
    release(op);
    throw;
  }
  // Straight back, without merging and without the cap.
  undo_.push_back(std::move(op));
  applying_ = false;
  notify();
  return true;
}

void UndoRedoController::clear() {
  release(undo_);
  release(redo_);
  notify();
}

CompoundHandle UndoRedoController::beginCompoundOperation() {
  breakMerge_ = true;
  ++openGroups_;
  CompoundHandle h;
  h.owner_ = this;
  h.start_ = static_cast<int>(undo_.size());
  h.dropped_ = dropped_;
  h.open_ = true;
  return h;
}

CompoundHandle UndoRedoController::resumeLast() {
  if (undo_.empty()) return {};
  breakMerge_ = true;
  ++openGroups_;
  CompoundHandle h;
  h.owner_ = this;
  // The start lies one below the top, which makes the existing last step the first child of the
  // new compound.
  h.start_ = static_cast<int>(undo_.size()) - 1;
  h.dropped_ = dropped_;
  h.open_ = true;
  return h;
}

void CompoundHandle::end() {
  if (!open_ || !owner_) return;
  // Cleared first, so a listener that calls end() on this handle again during the close does
  // nothing.
  open_ = false;
  owner_->endGroup(*this);
}

void UndoRedoController::endGroup(CompoundHandle& handle) {
  const int size = static_cast<int>(undo_.size());
  // A group opened at start 1000 that records three steps on a full stack sees three dropped, so
  // its steps begin at 1000 - 3 = 997. The clamp covers a stack that has shrunk since, through
  // undo or clear.
  const int index = std::clamp(handle.start_ - (dropped_ - handle.dropped_), 0, size);
  // Lowered before folding, so that closing the last open group lets groupSince tell the listeners
  // directly.
  openGroups_ = std::max(openGroups_ - 1, 0);
  groupSince(index);
  // Covers a close that found nothing to fold while a change was still waiting to be told.
  if (openGroups_ == 0 && notifyPending_) notify();
}

void UndoRedoController::groupSince(int index) {
  // A group without steps leaves no empty compound behind, and front() and back() below need at
  // least one child.
  if (index >= static_cast<int>(undo_.size())) return;
  UndoOperation group;
  group.kind = UndoOperation::Kind::compound;
  group.children.assign(std::make_move_iterator(undo_.begin() + index),
                        std::make_move_iterator(undo_.end()));
  undo_.erase(undo_.begin() + index, undo_.end());
  group.before = group.children.front().before;
  group.after = group.children.back().after;
  group.timestamp = group.children.back().timestamp;
  // Even a single step is wrapped, and as compounds never merge, later typing starts a step of its
  // own.
  undo_.push_back(std::move(group));
  notifyUnlessGrouping();
}

int UndoRedoController::addListener(std::function<void()> fn) {
  listeners_.emplace_back(++nextId_, std::move(fn));
  return nextId_;
}

void UndoRedoController::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UndoRedoController::notifyUnlessGrouping() {
  if (openGroups_ > 0)
    notifyPending_ = true;
  else
    notify();
}

void UndoRedoController::notify() {
  notifyPending_ = false;
  // Listeners may add or remove listeners while they run, so the loop walks a copy; one removed
  // during the round is still called in it.
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy) fn();
}

}  // namespace tw::penwright
