/*
 * Runs one snippet at a time on a controller. insert() expands the body, puts it in with one
 * replacement and stores the stops as absolute offsets; move() steps the selection between them;
 * track(), called through the edit listener, shifts them as the user types. An empty stops_ means
 * that no snippet is active.
 */
#include "penwright/snippets/snippet_session.h"

#include <QRegularExpression>
#include <algorithm>

#include "penwright/controller.h"
#include "penwright/editing/editing_commands.h"

namespace tw::penwright {

SnippetSession::SnippetSession(PenwrightController& controller) : controller_(controller) {
  listener_ = controller_.addEditListener(
      [this](int offset, int removed, int inserted) { track(offset, removed, inserted); });
}

SnippetSession::~SnippetSession() { controller_.removeEditListener(listener_); }

bool SnippetSession::insert(const QString& body, int offset) {
  if (controller_.readOnly) return false;
  if (beforeInsert) beforeInsert();
  // Done before the length, selection and line are read, so that these describe the document after
  // any pending input.
  controller_.commitComposition();
  controller_.flushBuffer();
  const bool wasActive = isActive();
  stops_.clear();
  const int len = controller_.length();
  offset = std::clamp(offset, 0, len);
  // A selection that ends before the offset replaces nothing: with offset 5 and selection end 3,
  // end becomes 5.
  const int end = std::clamp(controller_.selection().end(), offset, len);

  const int line = controller_.getLineAtOffset(offset);
  static const QRegularExpression leading(QStringLiteral("^[ \\t]*"));
  const QString indentation = leading.match(controller_.getLineText(line)).captured(0);
  SnippetExpansion expansion = expandSnippet(body, indentation, controller_.tabSpace());

  inserting_ = true;
  replaceRange(controller_, offset, end, expansion.text);
  inserting_ = false;

  for (SnippetRange& stop : expansion.stops) {
    stop.start += offset;
    stop.end += offset;
  }
  const SnippetRange first = expansion.stops.front();
  // A body without stops yields just the final position, so the caret is placed and no snippet
  // becomes active.
  if (expansion.stops.size() >= 2) {
    stops_ = std::move(expansion.stops);
    index_ = 0;
    rope_ = &controller_.rope();
  }
  controller_.setSelection({first.start, first.end, false});
  if (changed && (wasActive || isActive())) changed();
  return true;
}

bool SnippetSession::end() {
  if (!isActive()) return false;
  finish();
  return true;
}

void SnippetSession::finish() {
  stops_.clear();
  index_ = 0;
  rope_ = nullptr;
  if (changed) changed();
}

bool SnippetSession::move(int step) {
  if (!isActive()) return false;
  const TextSelection sel = controller_.selection();
  const SnippetRange current = stops_[index_];
  if (sel.start() < current.start || sel.end() > current.end) {
    finish();
    return false;
  }
  index_ = std::clamp(index_ + step, 0, int(stops_.size()) - 1);
  // A copy, since finish() empties stops_ before the selection is set below.
  const SnippetRange target = stops_[index_];
  if (index_ == int(stops_.size()) - 1) {
    finish();
  } else if (changed) {
    changed();
  }
  controller_.setSelection({target.start, target.end, false});
  return true;
}

void SnippetSession::track(int offset, int removed, int inserted) {
  if (inserting_ || !isActive()) return;
  // Undo, redo and a new or replaced document each install other text than the stops mark.
  if (controller_.applyingUndo() || &controller_.rope() != rope_) {
    finish();
    return;
  }
  SnippetRange& current = stops_[index_];
  if (current.start > offset || offset + removed > current.end) {
    finish();
    return;
  }
  const int delta = inserted - removed;
  const int oldEnd = current.end;
  current.end += delta;
  for (int i = 0; i < int(stops_.size()); ++i) {
    if (i == index_) continue;
    SnippetRange& other = stops_[i];
    // Compared with the end before the edit. With the current stop {2,3} and another at {4,5},
    // typing two characters at 3 makes them {2,5} and {6,7}; against the new end 5, the stop at 4
    // would be left behind.
    if (other.start >= oldEnd) {
      other.start += delta;
      other.end += delta;
    }
  }
  if (changed) changed();
}

}  // namespace tw::penwright
