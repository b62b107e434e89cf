/*
 * Keeps an editor's working list in two parallel forms, `entries_` and the row model, where index
 * i in one is index i in the other. Operations that change the list update both and then emit
 * `entriesChanged`, which also makes QML read the changed flag again. The selection is a list of
 * ids rather than positions, so it survives reordering, and rows get their selected flag from it
 * through `rowFor` or `markSelected`.
 */
#include "ui/form/edit_view_state.h"

#include <QVariantMap>
#include <vector>

namespace tw::ui {

EditViewState::EditViewState(QObject* parent) : QObject(parent) {}

void EditViewState::setInitialEntries(const QVariantList& entries) {
  // The page's starting list is fixed; a caller's later binding update must not wipe edits.
  if (started_) return;
  // Even an empty first list sets the flag, so a list written after it is ignored.
  started_ = true;
  initial_ = entries;
  emit initialChanged();
  reset();
}

void EditViewState::setIdField(const QString& field) {
  if (field == idField_) return;
  idField_ = field;
  // QML may write `idField` after `initialEntries`, so rows already built get their ids computed
  // again here.
  for (int i = 0; i < rows_->count(); ++i) rows_->update(i, rowFor(entries_[i]));
  emit initialChanged();
  emit entriesChanged();
}

// With a field set, an entry that is not a map or lacks the field gets an invalid QVariant, and
// such entries then share one id because invalid variants compare equal.
QVariant EditViewState::idOf(const QVariant& entry) const {
  if (idField_.isEmpty()) return entry;
  return entry.toMap().value(idField_);
}

EditorRow EditViewState::rowFor(const QVariant& entry) const {
  const QVariant id = idOf(entry);
  return {entry, id, selection_.contains(id)};
}

QVariantList EditViewState::ids() const {
  QVariantList out;
  out.reserve(entries_.size());
  for (const QVariant& e : entries_) out.append(idOf(e));
  return out;
}

QStringList EditViewState::idTexts() const {
  QStringList out;
  out.reserve(entries_.size());
  for (const QVariant& e : entries_) out.append(idOf(e).toString());
  return out;
}

bool EditViewState::isSelected(const QVariant& id) const { return selection_.contains(id); }

void EditViewState::markSelected() {
  for (int i = 0; i < rows_->count(); ++i)
    rows_->setSelected(i, selection_.contains(rows_->at(i).id));
}

void EditViewState::add(const QVariantList& returned) {
  if (returned.isEmpty()) return;
  for (const QVariant& e : returned) {
    entries_.append(e);
    // The current row count is the append position, matching the append to `entries_` just above.
    rows_->insert(rows_->count(), rowFor(e), newKey());
  }
  emit entriesChanged();
}

void EditViewState::replace(const QVariant& edited, const QVariantList& returned) {
  if (returned.isEmpty()) return;
  const QVariant id = idOf(edited);
  bool any = false;
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (idOf(entries_[i]) != id) continue;
    // Only the first returned entry is used, and it goes to each place with the old id; the row
    // keeps its key, so its delegate stays.
    entries_[i] = returned.first();
    rows_->update(static_cast<int>(i), rowFor(entries_[i]));
    any = true;
  }
  if (any) emit entriesChanged();
}

void EditViewState::toggle(const QVariant& id) {
  if (!selection_.removeOne(id)) selection_.append(id);
  markSelected();
  emit selectionChanged();
}

void EditViewState::selectAll() {
  const QVariantList all = ids();
  bool everything = true;
  // With ids a and b and only a selected, b is missing and both become selected; a second call
  // finds both and clears.
  for (const QVariant& id : all)
    if (!selection_.contains(id)) everything = false;
  selection_ = everything ? QVariantList() : all;
  markSelected();
  emit selectionChanged();
}

void EditViewState::reorder(int from, int to) {
  if (from < 0 || from >= entries_.size() || to < 0 || to >= entries_.size() || from == to) return;
  entries_.move(from, to);
  rows_->move(from, to);
  emit entriesChanged();
}

void EditViewState::deleteSelected() {
  bool removed = false;
  // Going from the end keeps the indexes still to be visited valid after a removal.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    if (!selection_.contains(idOf(entries_[i]))) continue;
    entries_.removeAt(i);
    rows_->removeAt(i);
    removed = true;
  }
  // No `markSelected` is needed, since the rows whose id was selected have just been removed.
  selection_.clear();
  if (removed) emit entriesChanged();
  emit selectionChanged();
}

void EditViewState::reset() {
  // Each starting entry takes back the row that shows it (or, edited, the first with its id).
  std::vector<EditorRow> next;
  std::vector<std::string> keys;
  // A row can be claimed once only; otherwise two equal entries would pass the same key to
  // `assign`, which needs unique keys.
  std::vector<char> used(static_cast<size_t>(rows_->count()), 0);
  auto claim = [&](auto same) -> int {
    for (int r = 0; r < rows_->count(); ++r) {
      if (used[static_cast<size_t>(r)] || !same(rows_->at(r))) continue;
      used[static_cast<size_t>(r)] = 1;
      return r;
    }
    return -1;
  };
  std::vector<int> from;
  // Exact matches are claimed for the whole list before ids are tried, so an edited entry cannot
  // take a row that another entry matches exactly.
  for (const QVariant& e : initial_)
    from.push_back(claim([&](const EditorRow& row) { return row.entry == e; }));
  for (size_t i = 0; i < from.size(); ++i) {
    if (from[i] >= 0) continue;
    const QVariant id = idOf(initial_[static_cast<qsizetype>(i)]);
    from[i] = claim([&](const EditorRow& row) { return row.id == id; });
  }
  for (size_t i = 0; i < from.size(); ++i) {
    next.push_back(rowFor(initial_[static_cast<qsizetype>(i)]));
    // Take starting entries A and B under keys 0 and 1; after adding C under key 2 and deleting A,
    // a reset finds B's row and yields keys 3 and 1.
    keys.push_back(from[i] >= 0 ? rows_->keyAt(from[i]) : newKey());
  }
  entries_ = initial_;
  rows_->assign(next, std::move(keys));
  emit entriesChanged();
}

void EditViewState::clearSelection() {
  if (selection_.isEmpty()) return;
  selection_.clear();
  markSelected();
  emit selectionChanged();
}

EditViewState::BackAction EditViewState::backAction() const {
  // The selection comes first, so Back in a changed list with a selection clears that before it
  // asks to save.
  if (selecting()) return ClearSelection;
  if (isChanged()) return AskToSave;
  return Close;
}

}  // namespace tw::ui

#include "moc_edit_view_state.cpp"
