/*
 * Keeps a cache from header line to fold in step with the text. A request for a line's fold is
 * answered from that cache, computed on the spot, or, in a long document, left to a delayed native
 * pass that merges its results in later. Edits arrive through the controller's listener, give the
 * known folds their successors, and update the cache together with the lists of remembered inner
 * folds. Toggling a fold or losing a folded one ends in commit, which hands the ranges to the
 * controller. Hidden lines derive from the same cache, so a change to its folded ranges must be
 * followed by markHiddenDirty.
 */
#include "penwright/folding/fold_model.h"

#include <QDebug>
#include <algorithm>
#include <unordered_map>

#include "penwright/controller.h"
#include "penwright/folding/fold_rules.h"
#include "penwright/text_offsets.h"
#include "platform/async/scheduler.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::penwright {

namespace {

// The range itself when the lines are unchanged, else a new one sharing its state.
FoldPtr movedFold(const FoldPtr& f, int start, int end) {
  // Returning f itself preserves node identity, by which the pointer sets and the successor map
  // recognise a fold. A moved fold is a copy that takes the folded flag and children along, while
  // the old node keeps its old lines for the rest of the edit.
  if (f->startIndex == start && f->endIndex == end) return f;
  auto m = std::make_shared<FoldNode>(*f);
  m->startIndex = start;
  m->endIndex = end;
  return m;
}

async::Future<std::vector<std::pair<int, int>>> nativeFoldPairs(Rope& rope, int tabSize) {
  // The tab size is raised to at least 1 before the cast, since a negative int would turn into a
  // huge unsigned value.
  return quor::foldsComputeAll(rope.bridge(), static_cast<std::uint64_t>(std::max(tabSize, 1)))
      .then([](const std::vector<quor::QuorFoldRange>& ranges) {
        std::vector<std::pair<int, int>> out;
        out.reserve(ranges.size());
        for (const auto& r : ranges) out.emplace_back(r.startLine, r.endLine);
        return out;
      });
}

}  // namespace

FoldModel::FoldModel(PenwrightController& controller)
    : controller_(controller),
      controllerGone_(controller.goneFlag()),
      seenVersion_(controller.version()),
      native_(nativeFoldPairs) {
  // seenVersion_ already holds the version at construction, so the first edit asks the log only
  // for what came later. changed_ is still empty here, so the commit made while adopting folds
  // notifies nobody.
  editListener_ = controller_.addEditListener([this](int, int, int) { onEdit(); });
  adoptControllerFolds();
}

FoldModel::~FoldModel() {
  *alive_ = false;
  // A callback that outlives the cancel tests a weak pointer to alive_, which expires together
  // with this object.
  backgroundTimer_.cancel();
  recheckTimer_.cancel();
  // The flag is co-owned, so it can be read after the controller has gone, when controller_ itself
  // must not be touched.
  if (!*controllerGone_) controller_.removeEditListener(editListener_);
}

bool FoldModel::inBackground() const { return controller_.lineCount() > kBackgroundLines; }

// --- where folds are ---------------------------------------------------------------------------

FoldPtr FoldModel::computeFold(int line) const {
  const FoldSource source{
      [this](int first, int end) { return controller_.getLinesRange(first, end); },
      controller_.lineCount(), controller_.tabSize};
  // Works from the controller's current text and leaves cache_ alone, so it gives valid answers in
  // the middle of an edit, while the cache still holds the old line numbers.
  const auto end = foldEndForLine(line, controller_.getLineText(line), source);
  if (!end) return nullptr;
  auto f = std::make_shared<FoldNode>();
  f->startIndex = line;
  f->endIndex = *end;
  return f;
}

FoldPtr FoldModel::foldAt(int line) {
  if (line < 0 || line >= controller_.lineCount()) return nullptr;
  // A stored null is an answer too: the line was checked and starts no fold, so it is not computed
  // again until the entry is removed or replaced.
  if (auto it = cache_.find(line); it != cache_.end()) return it->second;
  if (inBackground()) {
    // Asking again leaves a pending pass alone: lines painted every frame would put it off
    // for good.
    if (!computing_ && controller_.version() != lastFoldVersion_ && !backgroundTimer_.isActive())
      scheduleBackground();
    // Nothing is stored for this null, because it means "not known yet" rather than "no fold".
    return nullptr;
  }
  FoldPtr f = computeFold(line);
  cache_[line] = f;
  return f;
}

bool FoldModel::foldsAt(const FoldNode& f) const {
  if (f.startIndex >= f.endIndex || f.startIndex >= controller_.lineCount()) return false;
  const FoldPtr fresh = computeFold(f.startIndex);
  return fresh && fresh->sameLines(f);
}

// In a long document a fold is taken at its word, as checking it could mean reading very many
// lines; the next native pass drops it if it no longer matches.
bool FoldModel::stillFolds(const FoldNode& f) const { return inBackground() || foldsAt(f); }

// Returns the same node while its lines still hold, so its children and identity survive. If the
// header now folds to other lines, a new unfolded node replaces it in the cache; if it starts no
// fold, the cache gets a null and so does the caller.
FoldPtr FoldModel::currentFold(const FoldPtr& f) {
  if (inBackground()) return f;
  FoldPtr fresh = f->startIndex < controller_.lineCount() ? computeFold(f->startIndex) : nullptr;
  if (fresh && fresh->sameLines(*f)) return f;
  cache_[f->startIndex] = fresh;
  return fresh;
}

// --- remembered folds ----------------------------------------------------------------------------

std::vector<FoldPtr> FoldModel::remembered() const {
  // Walks the children lists from the cached folds downwards. Remembered folds can nest several
  // levels deep, and one may be reachable by two paths, so the set of seen nodes makes each appear
  // once and also ends the walk if lists should meet.
  std::vector<FoldPtr> out;
  FoldSet seen;
  std::vector<FoldPtr> stack;
  for (const auto& [line, f] : cache_)
    if (f) stack.insert(stack.end(), f->children.begin(), f->children.end());
  while (!stack.empty()) {
    FoldPtr f = std::move(stack.back());
    stack.pop_back();
    if (!seen.insert(f.get()).second) continue;
    out.push_back(f);
    stack.insert(stack.end(), f->children.begin(), f->children.end());
  }
  return out;
}

std::vector<FoldPtr> FoldModel::knownFoldsIn(int from, int to) const {
  std::vector<FoldPtr> out;
  if (to < from) return out;
  // Whichever is fewer: the lines asked about, or the folds known.
  if (static_cast<std::size_t>(to - from) < cache_.size()) {
    for (int line = from; line <= to; ++line)
      if (auto it = cache_.find(line); it != cache_.end() && it->second) out.push_back(it->second);
    return out;
  }
  for (const auto& [line, f] : cache_)
    if (f && line >= from && line <= to) out.push_back(f);
  std::sort(out.begin(), out.end(),
            [](const FoldPtr& a, const FoldPtr& b) { return a->startIndex < b->startIndex; });
  return out;
}

std::vector<FoldPtr> FoldModel::knownFolds() const {
  std::vector<FoldPtr> out;
  FoldSet seen;
  // Cached folds come before those found only in children lists. Duplicates are judged by node,
  // not by lines, so two different nodes with equal lines both appear.
  for (const auto& [line, f] : cache_)
    if (f && seen.insert(f.get()).second) out.push_back(f);
  for (auto& f : remembered())
    if (seen.insert(f.get()).second) out.push_back(std::move(f));
  return out;
}

void FoldModel::passOnRemembered(const std::vector<FoldPtr>& folds,
                                 const std::function<FoldPtr(const FoldPtr&)>& keep) {
  // Every survivor list is worked out before anything changes.
  std::unordered_map<FoldNode*, std::vector<FoldPtr>> memo;
  std::function<const std::vector<FoldPtr>&(const FoldPtr&)> survivors =
      [&](const FoldPtr& r) -> const std::vector<FoldPtr>& {
    if (auto it = memo.find(r.get()); it != memo.end()) return it->second;
    // The empty entry goes in before the recursion, so a node reached again through its own
    // children finds an empty list instead of recursing forever. The finished list replaces it
    // below.
    auto& out = memo[r.get()];
    out.clear();
    std::vector<FoldPtr> list;
    for (const FoldPtr& c : r->children) {
      if (FoldPtr k = keep(c)) {
        list.push_back(std::move(k));
      } else {
        // A remembered fold that went is replaced by its own survivors. If A remembers B, B
        // remembers C, and only B goes, then A's list becomes C.
        const auto& inner = survivors(c);
        list.insert(list.end(), inner.begin(), inner.end());
      }
    }
    auto& slot = memo[r.get()];
    slot = std::move(list);
    return slot;
  };
  std::vector<std::pair<FoldPtr, std::vector<FoldPtr>>> plan;
  plan.reserve(folds.size());
  for (const FoldPtr& r : folds) plan.emplace_back(r, survivors(r));
  for (auto& [r, list] : plan) {
    if (FoldPtr k = keep(r)) {
      // The list goes to the node that keep returned, which after an edit may be the moved copy
      // rather than r.
      k->children = std::move(list);
    } else if (r->isFolded) {
      // A folded block that went leaves its remembered inner folds folded in its place.
      for (const FoldPtr& s : list) {
        // An inner fold may have outlived its parent only by lookup, so its lines are checked
        // again before it starts hiding them.
        if (!stillFolds(*s)) continue;
        s->isFolded = true;
        cache_[s->startIndex] = s;
      }
    }
  }
}

// --- edits ---------------------------------------------------------------------------------------

void FoldModel::onEdit() {
  // Cached partners are keyed by offset, and an edit can shift offsets or change the pairing
  // anywhere.
  bracketCache_.clear();
  const int version = controller_.version();
  const auto edit = controller_.linesEditedBetween(seenVersion_, version);
  // Moved on before either path below, so the next edit is measured from here even when this one
  // ends in invalidate.
  seenVersion_ = version;
  // No line edit: the document was replaced, or the log no longer reaches back.
  if (!edit) {
    invalidate();
    return;
  }
  applyLineEdit(*edit);
}

// Tells whether a folded block above the edit has a new extent because of it. Indented text typed
// after the blank lines below a block can join that block; a non-blank line in between rules this
// out, so most folds are dismissed without being computed.
bool FoldModel::lengthenedBy(const FoldNode& f, int editLine) const {
  if (!f.isFolded || inBackground()) return false;
  const int last = std::min(editLine, controller_.lineCount());
  for (int l = f.endIndex + 1; l < last; ++l)
    if (!isBlankLine(controller_.getLineText(l))) return false;
  // When the extent did change, the caller gives the fold no successor and the block opens, rather
  // than keeping a range that hides only part of it.
  return !stillFolds(f);
}

// Decides what becomes of a folded or remembered fold that the edit touches. Its state can't be
// recovered by computing it again later, so in a small document the moved range has to match the
// new text exactly.
FoldPtr FoldModel::touchedFoldAfter(const FoldPtr& f, const LineEdit& e) const {
  const int s = f->startIndex, end = f->endIndex;
  const int d = e.inserted - e.removed;
  const bool single = e.removed == 0 && e.inserted == 0;
  if (s < e.line || single) {
    // The header lies above the edit, so only the end moves: fold 10–20 with three lines inserted
    // at 12 becomes 10–23.
    FoldPtr m = movedFold(f, s, end + d);
    // Without a computation, the fold survives here only if the removed lines stop short of its
    // end.
    if (inBackground()) return single || e.line + e.removed < end ? m : nullptr;
    return foldsAt(*m) ? m : nullptr;
  }
  // Lines went in or out at or above the header: it stayed, or it moved by the difference.
  // The one that still computes wins; with both or neither the fold goes.
  std::vector<FoldPtr> found;
  if (d == 0 || s == e.line) {
    FoldPtr stay = movedFold(f, s, end + d);
    if (foldsAt(*stay)) found.push_back(stay);
  }
  if (d != 0 && s == e.line + e.removed) {
    FoldPtr shifted = movedFold(f, s + d, end + d);
    if (foldsAt(*shifted)) found.push_back(shifted);
  }
  return found.size() == 1 ? found.front() : nullptr;
}

// An unfolded cached fold is cheap to lose, so it gets an estimated range at once and a check
// after the delay. This avoids computing folds on each keystroke. It is dropped when its header
// was touched or when the removed lines reach its end.
FoldPtr FoldModel::touchedCachedFoldAfter(const FoldPtr& f, const LineEdit& e) {
  const int s = f->startIndex, end = f->endIndex;
  const bool single = e.removed == 0 && e.inserted == 0;
  if (s >= e.line || (!single && e.line + e.removed >= end)) return nullptr;
  if (!inBackground()) scheduleRecheck();
  return movedFold(f, s, end + e.inserted - e.removed);
}

void FoldModel::applyLineEdit(const LineEdit& e) {
  const bool single = e.removed == 0 && e.inserted == 0;
  const bool background = inBackground();
  if (single && background) {
    // A folded range stays closed until the native pass has judged the new text; only an unfolded
    // fold on the edited line is forgotten at once.
    if (auto it = cache_.find(e.line); it != cache_.end() && it->second && !it->second->isFolded)
      cache_.erase(it);
    markHiddenDirty();
    // A pass already running will see that the version changed and schedule the next one itself.
    if (!computing_) scheduleBackground();
    return;
  }
  // The remembered folds are collected before any list or cache entry changes, since both are
  // rewritten below.
  const std::vector<FoldPtr> rememberedList = remembered();
  const FoldSet rememberedSet = [&] {
    FoldSet set;
    for (const auto& f : rememberedList) set.insert(f.get());
    return set;
  }();
  const std::vector<FoldPtr> all = knownFolds();
  std::unordered_map<FoldNode*, FoldPtr> successor;
  const int d = e.inserted - e.removed;
  for (const FoldPtr& f : all) {
    FoldPtr next;
    if (f->endIndex < e.line)
      next = lengthenedBy(*f, e.line) ? nullptr : f;
    else if (f->startIndex > e.line + e.removed)
      next = d == 0 ? f : movedFold(f, f->startIndex + d, f->endIndex + d);
    else if (f->isFolded || rememberedSet.contains(f.get()))
      next = touchedFoldAfter(f, e);
    else
      next = touchedCachedFoldAfter(f, e);
    // A fold without an entry here is gone; the steps below read a missing successor that way.
    if (next) successor.emplace(f.get(), std::move(next));
  }
  const bool lost = std::any_of(all.begin(), all.end(), [&](const FoldPtr& f) {
    return f->isFolded && !successor.contains(f.get());
  });
  if (single) {
    // An edit can change whether a line at or above it starts a fold; entries below stay.
    std::erase_if(cache_, [&](const auto& entry) {
      const auto& [line, f] = entry;
      return f ? !successor.contains(f.get()) : line <= e.line;
    });
  } else {
    // Line numbers have shifted, so the null entries no longer describe their lines and go as
    // well. Folds are filed again under their new header lines.
    cache_.clear();
    for (const FoldPtr& f : all)
      if (auto it = successor.find(f.get()); it != successor.end())
        cache_[it->second->startIndex] = it->second;
  }
  // Has to follow the cache update, because it may put inner folds of a lost block into the cache.
  passOnRemembered(all, [&](const FoldPtr& r) -> FoldPtr {
    auto it = successor.find(r.get());
    return it == successor.end() ? nullptr : it->second;
  });
  // The controller's ranges are republished only when line numbers or folded state changed;
  // ordinary typing within a line just marks the index for a check.
  if (!single || lost)
    commit();
  else
    markHiddenDirty();
  if (background && !computing_) scheduleBackground();
}

void FoldModel::scheduleRecheck() {
  // Each touched fold restarts the delay, so the recheck waits for a pause in the edits.
  recheckTimer_.cancel();
  recheckTimer_ = async::Scheduler::require().timer(
      async::Duration(kDelayMs), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        // Unfolded ranges are worked out again from the settled text when next asked.
        std::erase_if(cache_, [](const auto& e) { return e.second && !e.second->isFolded; });
        notifyChanged();
      });
}

// --- toggling ------------------------------------------------------------------------------------

bool FoldModel::toggle(int line) {
  FoldPtr f = foldAt(line);
  return f && toggle(f);
}

bool FoldModel::toggle(const FoldPtr& fold) {
  if (!fold) return false;
  FoldPtr f = fold;
  if (!f->isFolded) {
    // The fold in hand may rest on an estimated or outdated range, so it is checked before it
    // hides anything. Unfolding needs no such check.
    f = currentFold(f);
    if (!f) {
      // The caller was showing a fold that no longer exists, so it is told to ask again.
      notifyChanged();
      return false;
    }
  }
  if (f->isFolded) {
    unfoldWithChildren(f);
  } else {
    foldWithChildren(f);
    moveSelectionOutOf(*f);
  }
  commit();
  return true;
}

void FoldModel::foldWithChildren(const FoldPtr& f) {
  std::vector<FoldPtr> inner;
  for (const auto& [line, c] : cache_)
    if (c && c != f && c->isFolded && c->startIndex > f->startIndex && c->endIndex <= f->endIndex)
      inner.push_back(c);
  std::sort(inner.begin(), inner.end(),
            [](const FoldPtr& a, const FoldPtr& b) { return a->startIndex < b->startIndex; });
  // Only the outer range stays marked as folded. Closing 10–20 over a folded 12–15 clears the
  // inner flag and stores that node as a child; the child keeps its own children, so deeper levels
  // return one at a time.
  for (const FoldPtr& c : inner) c->isFolded = false;
  f->children = std::move(inner);
  f->isFolded = true;
  cache_[f->startIndex] = f;
}

void FoldModel::unfoldWithChildren(const FoldPtr& f) {
  f->isFolded = false;
  const bool background = inBackground();
  for (const FoldPtr& c : f->children) {
    if (c->startIndex <= f->startIndex || c->endIndex > f->endIndex) continue;
    if (!background) {
      FoldPtr fresh = computeFold(c->startIndex);
      // The text may have changed since the child was remembered. A child with other lines now is
      // not refolded; the fresh result, possibly null, takes its cache entry.
      if (!fresh || !fresh->sameLines(*c)) {
        cache_[c->startIndex] = fresh;
        continue;
      }
    }
    c->isFolded = true;
    cache_[c->startIndex] = c;
  }
  // The list is used up: the children's state is back on the nodes themselves, and the next
  // folding collects a new list.
  f->children = {};
}

void FoldModel::moveSelectionOutOf(const FoldNode& f) {
  const TextSelection sel = controller_.selection();
  const auto inside = [&](int offset) {
    const int line = controller_.getLineAtOffset(offset);
    return line > f.startIndex && line <= f.endIndex;
  };
  if (!inside(sel.base) && !inside(sel.extent)) return;
  const int end = controller_.getLineStartOffset(f.startIndex) +
                  TextOffsets::scalarLength(controller_.getLineText(f.startIndex));
  controller_.setSelection(TextSelection::collapsed(end));
}

bool FoldModel::unfoldAround(int line) {
  bool any = false;
  for (;;) {
    FoldPtr hiding;
    for (const auto& [start, f] : cache_)
      if (f && f->isFolded && f->startIndex < line && line <= f->endIndex &&
          (!hiding || f->startIndex < hiding->startIndex))
        hiding = f;
    if (!hiding) break;
    unfoldWithChildren(hiding);
    any = true;
  }
  if (any) commit();
  return any;
}

void FoldModel::revealCaret() {
  const TextSelection sel = controller_.selection();
  // A ranged selection is left alone, even when it reaches into hidden lines.
  if (!sel.isCollapsed()) return;
  const int line = controller_.getLineAtOffset(sel.extent);
  if (isLineHidden(line)) unfoldAround(line);
}

void FoldModel::invalidate() {
  cache_.clear();
  bracketCache_.clear();
  recheckTimer_.cancel();
  markHiddenDirty();
  if (inBackground()) scheduleBackground();
  notifyChanged();
}

void FoldModel::adoptControllerFolds() {
  const int lines = controller_.lineCount();
  for (const auto& [line, r] : controller_.foldings()) {
    // Unfolded ranges are not adopted because they can be computed again; only the folded state
    // would be lost. A range past the last line is dropped.
    if (!r.isFolded || r.startIndex >= lines) continue;
    auto f = std::make_shared<FoldNode>();
    f->startIndex = r.startIndex;
    f->endIndex = r.endIndex;
    f->isFolded = true;
    if (stillFolds(*f)) cache_[f->startIndex] = f;
  }
  commit();
  if (inBackground()) scheduleBackground();
}

// Publishes the cached folds, unfolded ones included, as a complete replacement for the
// controller's ranges. Null entries are skipped.
void FoldModel::commit() {
  std::map<int, FoldRange> foldings;
  for (const auto& [line, f] : cache_)
    if (f) foldings[f->startIndex] = FoldRange{f->startIndex, f->endIndex, f->isFolded};
  controller_.setFoldings(std::move(foldings));
  markHiddenDirty();
  notifyChanged();
}

void FoldModel::notifyChanged() {
  if (changed_) changed_();
}

std::optional<int> FoldModel::findMatchingBracket(int offset) {
  if (auto it = bracketCache_.find(offset); it != bracketCache_.end()) return it->second;
  // The rope's offsets differ from the document's until the line buffer is written back.
  if (controller_.bufferedLine() && controller_.bufferDirty()) return std::nullopt;
  std::optional<int> partner;
  if (offset >= 0 && offset < controller_.rope().length())
    if (const auto p = quor::foldsFindMatchingBracket(controller_.rope().bridge(),
                                                      static_cast<std::uint64_t>(offset)))
      partner = static_cast<int>(*p);
  bracketCache_[offset] = partner;
  return partner;
}

// --- hidden lines --------------------------------------------------------------------------------

void FoldModel::ensureIndex() const {
  if (!hiddenDirty_) return;
  hiddenDirty_ = false;
  std::vector<FoldedLinesIndex::Span> spans;
  for (const auto& [line, f] : cache_)
    if (f && f->isFolded && f->startIndex < f->endIndex)
      spans.push_back({f->startIndex, f->endIndex});
  // The cache has no fixed order, so without sorting, equal sets of folds could compare as
  // different and raise the generation for nothing.
  std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  if (spans == index_.spans()) return;
  index_.assign(std::move(spans));
  ++generation_;
}

bool FoldModel::isLineHidden(int line) const {
  ensureIndex();
  return index_.isHidden(line);
}

bool FoldModel::hasActiveFolds() const {
  ensureIndex();
  return !index_.spans().empty();
}

std::uint64_t FoldModel::hiddenGeneration() const {
  ensureIndex();
  return generation_;
}

std::vector<LineRange> FoldModel::hiddenLines() const {
  ensureIndex();
  std::vector<LineRange> out;
  out.reserve(index_.spans().size());
  // The second number is one past the last hidden line: fold 4–9 gives 5 and 10, leaving the
  // header out.
  for (const auto& s : index_.spans()) out.push_back({s.start + 1, s.end + 1});
  return out;
}

// --- large documents -----------------------------------------------------------------------------

void FoldModel::scheduleBackground() {
  backgroundTimer_.cancel();
  backgroundTimer_ = async::Scheduler::require().timer(async::Duration(kDelayMs),
                                                       [this, alive = std::weak_ptr<bool>(alive_)] {
                                                         if (alive.lock()) runBackground();
                                                       });
}

void FoldModel::runBackground() {
  // The rope does not hold the latest typing yet.
  if (controller_.bufferedLine() && controller_.bufferDirty()) {
    // Tries again after the same delay, until the typing has reached the rope.
    scheduleBackground();
    return;
  }
  computing_ = true;
  const int version = controller_.version();
  const std::weak_ptr<bool> alive = alive_;
  // The native call takes a snapshot of the rope before it returns; nothing is written.
  auto& rope = const_cast<Rope&>(controller_.rope());
  native_(rope, controller_.tabSize)
      .then([this, alive, version](const std::vector<std::pair<int, int>>& pairs) {
        if (!alive.lock()) return;
        // The pairs describe text that has since changed, so they are discarded. computing_ is
        // cleared first, or later edits would keep waiting for this pass.
        if (controller_.version() != version) {
          computing_ = false;
          scheduleBackground();
          return;
        }
        std::unordered_map<int, FoldPtr> fresh;
        for (const auto& [start, end] : pairs) {
          auto f = std::make_shared<FoldNode>();
          f->startIndex = start;
          f->endIndex = end;
          fresh[start] = std::move(f);
        }
        const std::vector<FoldPtr> known = knownFolds();
        // A known fold with the same lines stays itself, keeping its folded state and children.
        for (const FoldPtr& r : known)
          if (auto it = fresh.find(r->startIndex); it != fresh.end() && it->second->sameLines(*r))
            it->second = r;
        // Compares nodes, not lines: after the swap above, a known fold counts as kept only if its
        // own node is in the new set.
        const auto kept = [&](const FoldPtr& r) {
          auto it = fresh.find(r->startIndex);
          return it != fresh.end() && it->second == r;
        };
        const bool lost = std::any_of(known.begin(), known.end(),
                                      [&](const FoldPtr& r) { return r->isFolded && !kept(r); });
        // The new cache must be in place before the remembered folds are passed on, since inner
        // folds of a lost block are written into it.
        cache_ = std::move(fresh);
        passOnRemembered(known, [&](const FoldPtr& r) { return kept(r) ? r : nullptr; });
        computing_ = false;
        // Set before the notification, so a repaint asking for lines without folds doesn't
        // schedule another pass for the same version.
        lastFoldVersion_ = version;
        if (lost) {
          commit();
        } else {
          markHiddenDirty();
          notifyChanged();
        }
      })
      .catchError([this, alive](std::exception_ptr e) {
        if (!alive.lock()) return;
        // lastFoldVersion_ is left as it was, so a later foldAt can ask for a new pass.
        computing_ = false;
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          qDebug() << "fold computation failed:" << ex.what();
        } catch (...) {
          qDebug() << "fold computation failed";
        }
      });
}

}  // namespace tw::penwright
