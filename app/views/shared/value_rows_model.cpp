/*
 * Serves rows of named values to QML. The role list fixed at construction maps role numbers to
 * names, and data() turns a number back into a name that value() looks up in the row. setRows()
 * passes the new rows to applyKeyed, which matches them by key.
 */
#include "views/shared/value_rows_model.h"

namespace tw::views {

ValueRowsModel::ValueRowsModel(std::vector<QByteArray> roles, QObject* parent)
    : KeyedListModel(parent), roles_(std::move(roles)) {
  // Placed first, so "key" is role Qt::UserRole + 1 and the caller's roles follow.
  roles_.insert(roles_.begin(), QByteArray("key"));
}

void ValueRowsModel::setRows(const std::vector<ValueRow>& rows) {
  applyKeyed(rows_, rows, [](const ValueRow& r) { return r.key; });
}

QVariant ValueRowsModel::value(int row, const QByteArray& role) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const ValueRow& r = rows_[static_cast<size_t>(row)];
  if (role == "key") return QString::fromStdString(r.key);
  for (const auto& [name, value] : r.values)
    if (name == role) return value;
  return {};
}

std::vector<std::string> ValueRowsModel::keys() const {
  std::vector<std::string> out;
  out.reserve(rows_.size());
  for (const ValueRow& r : rows_) out.push_back(r.key);
  return out;
}

QVariant ValueRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Qt::UserRole + 3 gives 2, the caller's second role; built-in roles such as Qt::DisplayRole
  // give a negative index and an invalid value.
  const int at = role - Qt::UserRole - 1;
  if (at < 0 || at >= static_cast<int>(roles_.size())) return {};
  return value(index.row(), roles_[static_cast<size_t>(at)]);
}

QHash<int, QByteArray> ValueRowsModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (size_t i = 0; i < roles_.size(); ++i)
    names.insert(Qt::UserRole + 1 + static_cast<int>(i), roles_[i]);
  return names;
}

}  // namespace tw::views

#include "moc_value_rows_model.cpp"
