// SnippetSession: inserts a snippet into a controller's document and keeps its tab stops in
// place while the user types into them.
//
// One session per controller, owned beside it (by the editor item) and destroyed before it:
//
//   SnippetSession snippets(controller);
//   snippets.insert(QStringLiteral("f(${1:x}, ${2:y})$0"), prefixStart);  // completion accepted
//   // Tab:        if (!snippets.next()) indent();
//   // Shift+Tab:  if (!snippets.previous()) outdent();
//   // Escape:     snippets.end();
//
// The session listens to the controller's edits. An edit inside the current stop grows or
// shrinks it and moves the stops after it; any other edit, an undo or redo, and loading or
// replacing the whole document end the snippet. Tab or Shift+Tab with the selection outside the
// current stop ends it too and returns false, so the key does its usual work.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "penwright/snippets/snippet_expansion.h"

namespace tw::penwright {

class PenwrightController;
class Rope;

class SnippetSession {
 public:
  explicit SnippetSession(PenwrightController& controller);
  ~SnippetSession();
  SnippetSession(const SnippetSession&) = delete;
  SnippetSession& operator=(const SnippetSession&) = delete;

  // Commits an open composition, then replaces [offset, selection end) with the expanded body
  // (one undo step, closing the suggestion list) and selects its first stop; the snippet stays
  // active when it has at least two stops (the final position counts). Nothing happens, and
  // false comes back, when the controller is read-only. The caller turns off its own
  // completion trigger afterwards: the insertion is an edit like any other.
  bool insert(const QString& body, int offset);

  bool isActive() const { return !stops_.empty(); }
  // Tab and Shift+Tab: select the next or previous stop. Reaching the final stop ends the
  // snippet. False when no snippet is active or the selection left the current stop (which
  // ends the snippet).
  bool next() { return move(+1); }
  bool previous() { return move(-1); }
  // Escape: forgets the active snippet; true when there was one.
  bool end();

  // Absolute scalar ranges of the active snippet's stops (empty when none) and the current one.
  const std::vector<SnippetRange>& stops() const { return stops_; }
  int stopIndex() const { return index_; }

  // Runs first in every insertion (the item may reset its input method there).
  std::function<void()> beforeInsert;
  // Called whenever the stops, the current stop or the active state change.
  std::function<void()> changed;

 private:
  bool move(int step);
  void track(int offset, int removed, int inserted);
  void finish();

  PenwrightController& controller_;
  int listener_ = 0;
  std::vector<SnippetRange> stops_;
  int index_ = 0;
  const Rope* rope_ = nullptr;  // the rope the snippet was inserted into
  bool inserting_ = false;
};

}  // namespace tw::penwright
