// FoldModel: the folds of one text area over its controller. Folds are FoldNode objects that
// move with every edit (the controller's edit listener reads the line edit from its log), are
// checked again where an edit touched them, and are dropped when they no longer fold. Folding a
// block remembers the folded blocks inside it and unfolding restores those that still compute to
// the same lines. Documents of more than 10000 lines get their folds from the native library in
// one pass, 300 ms after the last request; smaller ones compute a line's fold when it is asked.
//
// Use from the text area (UI thread only):
//   FoldModel folds(controller);             // adopts the controller's folded ranges
//   layout.lines().setHiddenSource(&folds);  // the layout hides folded lines by itself
//   folds.setChanged([this] { layout.invalidateCaret(); polish(); update(); });
//   folds.foldAt(line)       -> gutter icon (null: none, or not known yet)
//   folds.toggle(line)       -> a press on the icon or the " ..." marker
//   folds.revealCaret()      -> after the selection, composition or typing changed
//   folds.unfoldAround(line) -> before scrolling to a line
//   folds.invalidate()       -> the document was replaced
//   folds.findMatchingBracket(offset) -> the bracket highlight
// Every change of folded state republishes the controller's foldings (setFoldings).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "penwright/folding/folded_lines_index.h"
#include "penwright/line_edit.h"
#include "penwright/view_line_layout.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class PenwrightController;
class Rope;

// One fold. Identity matters: the cache, children lists and the edit update hold the same
// objects. Two folds are "the same lines" when start and end agree.
struct FoldNode {
  int startIndex = 0;  // the header, stays visible
  int endIndex = 0;    // lines startIndex + 1 … endIndex hide while folded
  bool isFolded = false;
  // Folds inside that were folded when this one was folded; refolded when it unfolds.
  std::vector<std::shared_ptr<FoldNode>> children;
  bool sameLines(const FoldNode& o) const {
    return startIndex == o.startIndex && endIndex == o.endIndex;
  }
};
using FoldPtr = std::shared_ptr<FoldNode>;

class FoldModel : public HiddenLinesSource {
 public:
  static constexpr int kBackgroundLines = 10000;  // more lines: native folds
  static constexpr int kDelayMs = 300;            // background debounce and stale recheck
  using NativeFolds =
      std::function<async::Future<std::vector<std::pair<int, int>>>(Rope&, int tabSize)>;

  // Listens to the controller's edits until destroyed. The controller must outlive it, or be
  // disposed first (then nothing of it is touched on the way out).
  explicit FoldModel(PenwrightController& controller);
  ~FoldModel() override;
  FoldModel(const FoldModel&) = delete;
  FoldModel& operator=(const FoldModel&) = delete;

  // The fold starting at a line, or null. In background mode null until the native pass answers.
  FoldPtr foldAt(int line);
  // Folds or unfolds the fold starting at the line; false when there is none there (any more).
  bool toggle(int line);
  bool toggle(const FoldPtr& fold);
  // Unfolds every folded range hiding the line; false when none did.
  bool unfoldAround(int line);
  // For a collapsed selection on a hidden line, unfolds around it.
  void revealCaret();
  // Forgets every fold (the document was replaced).
  void invalidate();

  // The partner of the bracket at a document offset (native, cached until the next edit); none
  // for no bracket, no partner, or while typing is not yet in the rope.
  std::optional<int> findMatchingBracket(int offset);

  // The folds known so far (asked for, or from the native pass) that start on lines
  // from … to, both included, in line order; nothing is computed.
  std::vector<FoldPtr> knownFoldsIn(int from, int to) const;

  bool isLineHidden(int line) const;
  bool hasActiveFolds() const;
  bool inBackground() const;
  bool computing() const { return computing_; }
  int lastFoldVersion() const { return lastFoldVersion_; }

  // HiddenLinesSource: lines startIndex + 1 … endIndex of every folded range.
  std::uint64_t hiddenGeneration() const override;
  std::vector<LineRange> hiddenLines() const override;

  // Runs after every change that needs layout and paint (folded state, new folds known).
  void setChanged(std::function<void()> fn) { changed_ = std::move(fn); }
  // The background computation; the native library's by default.
  void setNativeFolds(NativeFolds fn) { native_ = std::move(fn); }
  // Applies one line edit; the edit listener calls it, tests may too.
  void applyLineEdit(const LineEdit& edit);

 private:
  using FoldSet = std::unordered_set<FoldNode*>;
  FoldPtr computeFold(int line) const;
  bool foldsAt(const FoldNode& f) const;
  bool stillFolds(const FoldNode& f) const;
  FoldPtr currentFold(const FoldPtr& f);
  std::vector<FoldPtr> remembered() const;
  std::vector<FoldPtr> knownFolds() const;
  void passOnRemembered(const std::vector<FoldPtr>& folds,
                        const std::function<FoldPtr(const FoldPtr&)>& keep);
  bool lengthenedBy(const FoldNode& f, int editLine) const;
  FoldPtr touchedFoldAfter(const FoldPtr& f, const LineEdit& e) const;
  FoldPtr touchedCachedFoldAfter(const FoldPtr& f, const LineEdit& e);
  void foldWithChildren(const FoldPtr& f);
  void unfoldWithChildren(const FoldPtr& f);
  void moveSelectionOutOf(const FoldNode& f);
  void commit();
  void markHiddenDirty() { hiddenDirty_ = true; }
  void ensureIndex() const;
  void adoptControllerFolds();
  void onEdit();
  void scheduleBackground();
  void runBackground();
  void scheduleRecheck();
  void notifyChanged();

  PenwrightController& controller_;
  std::shared_ptr<const bool> controllerGone_;
  int editListener_ = 0;
  int seenVersion_ = 0;
  std::unordered_map<int, FoldPtr> cache_;  // line → fold; a null entry: checked, starts none
  std::unordered_map<int, std::optional<int>> bracketCache_;
  // The folded ranges of the cache as hidden lines, rebuilt lazily; the generation moves only
  // when they differ, so typing beside a fold costs the layout no rebuild.
  mutable FoldedLinesIndex index_;
  mutable std::uint64_t generation_ = 1;
  mutable bool hiddenDirty_ = true;
  bool computing_ = false;
  int lastFoldVersion_ = -1;
  async::Timer backgroundTimer_;
  async::Timer recheckTimer_;
  NativeFolds native_;
  std::function<void()> changed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::penwright
