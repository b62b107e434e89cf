/*
 * Turns column specs, stored widths and an available width into the widths a table shows. Each of
 * those inputs, when it changes, ends in recompute(), which first lets load() fetch the stored
 * widths if they are still due and then emits widthsChanged. Drags alter only the copy in memory
 * until save() writes it to the settings.
 */
#include "viewkit/table_column_widths.h"

#include "providers/config/settings_providers.h"

namespace tw::ui {

TableColumnWidths::TableColumnWidths(QObject* parent) : TableColumnWidths(nullptr, parent) {}

TableColumnWidths::TableColumnWidths(state::Container* container, QObject* parent)
    : ViewModel(container, parent) {
  // Keeps the settings holder alive so that save() reaches it; the stored widths are read once
  // the container is known (a table's id is set before that).
  watch(appSettingProvider, [](const AppSettingProps&) {});
  // Clearing loaded_ makes recompute() read the stored widths from the container just bound.
  whenBound([this](state::Container&) {
    loaded_ = false;
    recompute();
  });
}

void TableColumnWidths::setTableId(const QString& id) {
  if (tableId_ == id) return;
  tableId_ = id;
  loaded_ = false;
  emit tableIdChanged();
  recompute();
}

QQmlListProperty<TableWidthsColumn> TableColumnWidths::columnList() {
  using List = QQmlListProperty<TableWidthsColumn>;
  // Appending and clearing go through the members, so the signal connections stay in step with
  // specs_.
  return List(
      this, &specs_,
      [](List* l, TableWidthsColumn* spec) {
        static_cast<TableColumnWidths*>(l->object)->appendSpec(spec);
      },
      [](List* l) { return static_cast<TableColumnWidths*>(l->object)->specs_.size(); },
      [](List* l, qsizetype i) { return static_cast<TableColumnWidths*>(l->object)->specs_.at(i); },
      [](List* l) { static_cast<TableColumnWidths*>(l->object)->clearSpecs(); });
}

void TableColumnWidths::appendSpec(TableWidthsColumn* spec) {
  if (!spec) return;
  specs_.append(spec);
  connect(spec, &TableWidthsColumn::changed, this, &TableColumnWidths::readSpecs);
  // A spec going before its table is dropped from the columns.
  connect(spec, &QObject::destroyed, this, [this, spec] {
    // The spec is already half destroyed here, so its pointer is only compared; it must leave
    // specs_ before readSpecs() dereferences the rest.
    specs_.removeAll(spec);
    readSpecs();
  });
  readSpecs();
}

void TableColumnWidths::clearSpecs() {
  // The specs may outlive the list; still connected, they would keep triggering readSpecs().
  for (TableWidthsColumn* spec : specs_) disconnect(spec, nullptr, this, nullptr);
  specs_.clear();
  readSpecs();
}

void TableColumnWidths::readSpecs() {
  columns_.clear();
  for (const TableWidthsColumn* spec : specs_) columns_.push_back(spec->column());
  emit columnsChanged();
  recompute();
}

void TableColumnWidths::setAvailableWidth(double w) {
  if (available_ == w) return;
  available_ = w;
  emit availableWidthChanged();
  recompute();
}

void TableColumnWidths::load() {
  // An early return leaves loaded_ false, so the next recompute() tries again once both id and
  // container are there.
  if (loaded_ || tableId_.isEmpty() || !bound()) return;
  loaded_ = true;
  const auto& all = container().read(appSettingProvider).tableColumnWidths;
  const auto* mine = all.find(tableId_.toStdString());
  stored_ = mine ? *mine : table::StoredWidths{};
}

void TableColumnWidths::recompute() {
  load();
  shown_ = table::columnWidths(columns_, stored_, available_);
  emit widthsChanged();
}

QList<int> TableColumnWidths::handleColumns() const {
  QList<int> out;
  for (const auto& h : table::handlesOf(columns_, shown_)) out.append(h.index);
  return out;
}

QList<qreal> TableColumnWidths::handleStarts() const {
  QList<qreal> out;
  for (const auto& h : table::handlesOf(columns_, shown_)) out.append(h.start);
  return out;
}

void TableColumnWidths::resizeColumn(int index, double delta) {
  // Loading first keeps the load inside recompute() from overwriting the dragged widths.
  load();
  stored_ = table::resized(columns_, shown_, stored_, index, delta);
  recompute();
}

void TableColumnWidths::save() {
  if (tableId_.isEmpty() || !bound()) return;
  const std::string id = tableId_.toStdString();
  const table::StoredWidths widths = stored_;
  container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.tableColumnWidths = table::saved(p.tableColumnWidths, id, widths);
    return p;
  });
}

void TableColumnWidths::reset() {
  stored_ = {};
  // Marked as loaded, or recompute() could bring back the old widths before save() replaces them.
  loaded_ = true;
  recompute();
  save();
}

}  // namespace tw::ui

#include "moc_table_column_widths.cpp"
