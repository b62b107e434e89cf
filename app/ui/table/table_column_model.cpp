/*
 * Holds a table's columns as a list model with one row per column, along with their widths and the
 * sort choice. Widths are derived from the column specs, the stored widths and the available
 * width, and kept in widths_, so a change to one of these inputs has to compute them again. Stored
 * widths and the sort are tied to column keys rather than positions, which lets them carry over
 * when the columns are replaced. The sort is only recorded and announced here; no table rows are
 * reordered.
 */
#include "ui/table/table_column_model.h"

namespace tw::ui {

TableColumnModel::TableColumnModel(QObject* parent) : QAbstractListModel(parent) {}

void TableColumnModel::setColumns(std::vector<TableColumnSpec> columns) {
  const int before = count();
  beginResetModel();
  columns_ = std::move(columns);
  // A sort column that is gone leaves the rows in their own order.
  if (!sortKey_.empty() && indexOf(sortKey_) < 0) {
    sortKey_.clear();
    emit sortChanged();
  }
  // The widths must match the new columns before the reset ends, since views read them again right
  // then. recompute() is not used because it would emit dataChanged inside the reset and say
  // nothing if the widths came out equal.
  widths_ = table::pixelAligned(table::columnWidths(tableColumns(), stored_, available_));
  endResetModel();
  if (count() != before) emit countChanged();
  emit columnsReset();
  emit widthsChanged();
}

int TableColumnModel::indexOf(const std::string& key) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].key == key) return static_cast<int>(i);
  // Callers take -1 as an unknown key; with duplicate keys the first column wins.
  return -1;
}

// Keeps the order of columns_, so that the widths computed from the result can be matched to
// columns by index.
std::vector<table::TableColumn> TableColumnModel::tableColumns() const {
  std::vector<table::TableColumn> out;
  out.reserve(columns_.size());
  for (const auto& c : columns_)
    out.push_back({c.key, c.label, c.ideal, c.flex, c.alignEnd, c.resizable});
  return out;
}

void TableColumnModel::recompute() {
  std::vector<double> next =
      table::pixelAligned(table::columnWidths(tableColumns(), stored_, available_));
  // The comparison is made after alignment, so a change of available width that alters no aligned
  // width stays silent.
  if (next == widths_) return;
  widths_ = std::move(next);
  // Starts are sums of the widths before them, so one changed width shifts the later columns too,
  // and both roles are announced for the whole list. With no columns there is no valid index to
  // announce.
  if (count() > 0) emit dataChanged(index(0), index(count() - 1), {WidthRole, StartRole});
  emit widthsChanged();
}

void TableColumnModel::setAvailableWidth(double width) {
  if (available_ == width) return;
  available_ = width;
  recompute();
}

double TableColumnModel::totalWidth() const {
  double sum = 0;
  for (double w : widths_) sum += w;
  return sum;
}

double TableColumnModel::widthAt(int column) const {
  // Checked against widths_ rather than count(), as the two vectors are filled at different
  // moments.
  if (column < 0 || column >= static_cast<int>(widths_.size())) return 0;
  return widths_[static_cast<size_t>(column)];
}

QByteArray TableColumnModel::roleAt(int column) const {
  // A negative column must be refused before the cast to size_t, which would turn it into a huge
  // index.
  if (column < 0 || column >= count()) return {};
  return columns_[static_cast<size_t>(column)].role;
}

bool TableColumnModel::alignEndAt(int column) const {
  return column >= 0 && column < count() && columns_[static_cast<size_t>(column)].alignEnd;
}

QVariantMap TableColumnModel::storedWidthsMap() const {
  QVariantMap out;
  for (const auto& [key, width] : stored_) out.insert(QString::fromStdString(key), width);
  return out;
}

void TableColumnModel::setStoredWidthsMap(const QVariantMap& widths) {
  table::StoredWidths next;
  for (auto it = widths.begin(); it != widths.end(); ++it)
    next.set(it.key().toStdString(), it.value().toDouble());
  if (next == stored_) return;
  stored_ = std::move(next);
  widths_.clear();  // the stored map itself changed: announce even equal widths
  recompute();
}

void TableColumnModel::sortBy(int column) {
  if (column < 0 || column >= count()) return;
  const TableColumnSpec& c = columns_[static_cast<size_t>(column)];
  if (!c.sortable) return;
  // Repeated calls on one column go through its default direction, the opposite one, and then no
  // sort. With defaultDescending set, that is descending, ascending, unsorted. The direction left
  // behind by the last step does not matter here, since the next call sets it anew.
  if (sortKey_ == c.key) {
    if (descending_ == c.defaultDescending) {
      descending_ = !descending_;
    } else {
      sortKey_.clear();
    }
  } else {
    sortKey_ = c.key;
    descending_ = c.defaultDescending;
  }
  if (count() > 0) emit dataChanged(index(0), index(count() - 1), {SortRole});
  emit sortChanged();
}

void TableColumnModel::setSort(const std::string& key, bool descending) {
  const int i = indexOf(key);
  const bool usable = i >= 0 && columns_[static_cast<size_t>(i)].sortable;
  // An unknown or unsortable key becomes the empty key with ascending direction before the
  // comparison, so it clears the current sort, and passing it again emits nothing.
  const std::string nextKey = usable ? key : std::string();
  const bool nextDescending = usable && descending;
  if (nextKey == sortKey_ && nextDescending == descending_) return;
  sortKey_ = nextKey;
  descending_ = nextDescending;
  if (count() > 0) emit dataChanged(index(0), index(count() - 1), {SortRole});
  emit sortChanged();
}

void TableColumnModel::resizeColumn(int column, double delta) {
  // The resize starts from the widths now in use as well as the stored ones, so a column without a
  // stored width can be resized from its computed size.
  table::StoredWidths next = table::resized(tableColumns(), widths_, stored_, column, delta);
  if (next == stored_) return;
  stored_ = std::move(next);
  recompute();
}

void TableColumnModel::resetWidths() {
  if (stored_.empty()) return;
  stored_ = {};
  // Emptied so that recompute() sees a difference and reports the reset even if the computed
  // widths are the same as before.
  widths_.clear();
  recompute();
}

QVariant TableColumnModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const auto i = static_cast<size_t>(index.row());
  const TableColumnSpec& c = columns_[i];
  switch (role) {
    case KeyRole:
      return QString::fromStdString(c.key);
    case LabelRole:
      return c.label;
    case WidthRole:
      return widthAt(index.row());
    case StartRole: {
      double start = 0;
      // With widths 100, 80 and 120, the third column starts at 180.
      for (size_t j = 0; j < i && j < widths_.size(); ++j) start += widths_[j];
      return start;
    }
    case AlignEndRole:
      return c.alignEnd;
    case SortableRole:
      return c.sortable;
    case SortRole:
      // 0 is unsorted, 1 ascending and 2 descending, so only the column holding the sort key gives
      // a nonzero value.
      return sortKey_ != c.key ? 0 : descending_ ? 2 : 1;
    case ResizableRole:
      // The next column must be resizable too, so the last column always reports false, whatever
      // its own flag says.
      return c.resizable && i + 1 < columns_.size() && columns_[i + 1].resizable;
    default:
      return {};
  }
}

QHash<int, QByteArray> TableColumnModel::roleNames() const {
  return {{KeyRole, "columnKey"},      {LabelRole, "label"},        {WidthRole, "columnWidth"},
          {StartRole, "start"},        {AlignEndRole, "alignEnd"},  {SortableRole, "sortable"},
          {SortRole, "sortDirection"}, {ResizableRole, "resizable"}};
}

}  // namespace tw::ui

#include "moc_table_column_model.cpp"
