// EditList<Entry>: the working list of an editor page that hands its entries back on save: adding,
// editing by id, selecting by id, select all, deleting the selection, reordering, reset, the
// changed test against the starting list and what Back does. Typed: an entry is the caller's
// value and its id what `idOf` makes of it (a text list's entry is its own id, a map entry its
// key). Each step says which rows it touched, so the rows a page draws change only there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw::ui {

// What Back does on an editor page.
enum class EditBack { clearSelection, askToSave, close };

template <class Entry>
class EditList {
 public:
  using IdOf = std::function<std::string(const Entry&)>;

  EditList(std::vector<Entry> initial, IdOf idOf)
      : idOf_(std::move(idOf)), initial_(std::move(initial)), entries_(initial_) {}

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<Entry>& initial() const { return initial_; }
  std::string idOf(const Entry& e) const { return idOf_(e); }
  // Element by element: reordering alone is a change, an edit undone by hand is not.
  bool changed() const { return entries_ != initial_; }

  const std::vector<std::string>& selection() const { return selection_; }
  bool selecting() const { return !selection_.empty(); }
  bool isSelected(const std::string& id) const {
    return std::find(selection_.begin(), selection_.end(), id) != selection_.end();
  }

  // Appends what the entry editor returned, in its order.
  void add(const std::vector<Entry>& returned) {
    entries_.insert(entries_.end(), returned.begin(), returned.end());
  }
  // Every entry with the edited one's id becomes the first returned entry; places stay. Nothing
  // returned: nothing changes.
  void edit(const std::string& id, const std::vector<Entry>& returned) {
    if (returned.empty()) return;
    for (Entry& e : entries_)
      if (idOf_(e) == id) e = returned.front();
  }
  void toggle(const std::string& id) {
    const auto it = std::find(selection_.begin(), selection_.end(), id);
    if (it == selection_.end())
      selection_.push_back(id);
    else
      selection_.erase(it);
  }
  // Everything selected already: the selection empties; else it is every entry's id.
  void selectAll() {
    std::vector<std::string> all;
    for (const Entry& e : entries_) {
      std::string id = idOf_(e);
      if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(std::move(id));
    }
    const bool everything = std::all_of(all.begin(), all.end(),
                                        [this](const std::string& id) { return isSelected(id); });
    selection_ = everything ? std::vector<std::string>{} : std::move(all);
  }
  void clearSelection() { selection_.clear(); }
  // The entries whose id is not selected, order kept; the selection empties.
  void deleteSelected() {
    std::erase_if(entries_, [this](const Entry& e) { return isSelected(idOf_(e)); });
    selection_.clear();
  }
  // `to` is the moved entry's final index (already counted without it). False out of range.
  bool reorder(int from, int to) {
    const int n = static_cast<int>(entries_.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
    Entry moved = std::move(entries_[static_cast<size_t>(from)]);
    entries_.erase(entries_.begin() + from);
    entries_.insert(entries_.begin() + to, std::move(moved));
    return true;
  }
  void reset() { entries_ = initial_; }
  EditBack back() const {
    if (selecting()) return EditBack::clearSelection;
    return changed() ? EditBack::askToSave : EditBack::close;
  }

 private:
  IdOf idOf_;
  std::vector<Entry> initial_;
  std::vector<Entry> entries_;
  std::vector<std::string> selection_;
};

}  // namespace tw::ui
