/*
 * Serves the rows to QML views by role and turns each change into narrow model signals, so
 * delegates of untouched rows survive. Changes of order or of the whole list go through the base
 * class's `applyMatched` with a map from new to old positions, while edits in place emit
 * `dataChanged` directly. Keys are handled by the base class, apart from the row values in
 * `rows_`.
 */
#include "ui/form/editor_rows_model.h"

#include <QCoreApplication>
#include <algorithm>

namespace tw::ui {

QHash<int, QByteArray> EditorRowsModel::roleNames() const {
  return {{KeyRole, "key"}, {EntryRole, "entry"}, {IdRole, "id"}, {SelectedRole, "selected"}};
}

QVariant EditorRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const EditorRow& r = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case KeyRole:
      return QString::fromStdString(keyAtRow(index.row()));
    case EntryRole:
      return r.entry;
    case IdRole:
      return r.id;
    case SelectedRole:
      return r.selected;
    default:
      return {};
  }
}

void EditorRowsModel::assign(const std::vector<EditorRow>& next, std::vector<std::string> keys) {
  std::vector<int> from(next.size());
  std::vector<std::string> newKeys;
  for (size_t i = 0; i < next.size(); ++i) {
    // `from[i]` is the present row of the i-th key, negative if there is none. With rows under 0
    // and 1 and the new keys 1 and 2, `from` is {1, -1} and `newKeys` holds just 2. `keys` needs
    // an element for each row of `next`.
    from[i] = findRow(keys[i], [](int) { return true; });
    if (from[i] < 0) newKeys.push_back(std::move(keys[i]));
  }
  applyMatched(rows_, next, std::move(newKeys), from,
               [](const EditorRow& a, const EditorRow& b) { return a == b; });
}

void EditorRowsModel::insert(int at, EditorRow row, std::string key) {
  // A position outside the list is clamped: 9 in a list of three rows appends at 3.
  insertRowAt(rows_, std::clamp(at, 0, count()), std::move(row), std::move(key));
}

void EditorRowsModel::removeAt(int row) {
  if (row < 0 || row >= count()) return;
  eraseRows(rows_, row, row);
  emit countChanged();
}

void EditorRowsModel::move(int from, int to) {
  const int n = count();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // The same rows in the new order: the keyed diff announces the one move.
  const std::vector<int> order = orderAfterMove(n, from, to);
  std::vector<EditorRow> next;
  next.reserve(static_cast<size_t>(n));
  // `order` holds the old index for each new place, so moving row 0 to 2 among three rows gives
  // {1, 2, 0}. No row is new, hence the empty key list below.
  for (int i : order) next.push_back(rows_[static_cast<size_t>(i)]);
  applyMatched(rows_, next, {}, order,
               [](const EditorRow& a, const EditorRow& b) { return a == b; });
}

void EditorRowsModel::update(int row, EditorRow next) {
  if (row < 0 || row >= count()) return;
  EditorRow& current = rows_[static_cast<size_t>(row)];
  QList<int> roles;
  // The roles are compared before the assignment further down, which overwrites the old values.
  if (current.entry != next.entry) roles << EntryRole;
  if (current.id != next.id) roles << IdRole;
  if (current.selected != next.selected) roles << SelectedRole;
  if (roles.isEmpty()) return;
  current = std::move(next);
  emit dataChanged(index(row), index(row), roles);
}

void EditorRowsModel::setSelected(int row, bool selected) {
  // The range test must stay ahead of the element access; an unchanged flag emits nothing, so
  // callers may run this over the whole list.
  if (row < 0 || row >= count() || rows_[static_cast<size_t>(row)].selected == selected) return;
  rows_[static_cast<size_t>(row)].selected = selected;
  emit dataChanged(index(row), index(row), {SelectedRole});
}

void DeleteRowsLater::operator()(EditorRowsModel* rows) const {
  // Deferred deletion needs an event loop, so without an application object the model is deleted
  // at once.
  if (QCoreApplication::instance())
    rows->deleteLater();
  else
    delete rows;
}

// The model is created without a parent, which leaves the unique_ptr as its owner.
EditorRows makeEditorRows() { return EditorRows(new EditorRowsModel); }

}  // namespace tw::ui

#include "moc_editor_rows_model.cpp"
