#include "viewkit/table_column_widths.h"

#include "providers/config/settings_providers.h"

namespace tw::ui {

TableColumnWidths::TableColumnWidths(QObject* parent) : TableColumnWidths(nullptr, parent) {}

TableColumnWidths::TableColumnWidths(state::Container* container, QObject* parent)
    : ViewModel(container, parent) {
  // Keeps the settings holder alive so that save() reaches it; the stored widths are read once
  // the container is known (a table's id is set before that).
  watch(appSettingProvider, [](const AppSettingProps&) {});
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

void TableColumnWidths::setColumns(const QVariantList& columns) {
  columnsValue_ = columns;
  columns_.clear();
  for (const QVariant& v : columns) {
    const QVariantMap m = v.toMap();
    table::TableColumn c;
    c.id = m.value("id").toString().toStdString();
    c.label = m.value("label").toString();
    if (m.contains("width") && m.value("width").isValid() && !m.value("width").isNull())
      c.width = m.value("width").toDouble();
    c.flex = m.value("flex", 0).toDouble();
    c.alignEnd = m.value("alignEnd", false).toBool();
    c.resizable = m.value("resizable", true).toBool();
    columns_.push_back(std::move(c));
  }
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

QVariantList TableColumnWidths::widths() const {
  QVariantList out;
  for (double w : shown_) out.append(w);
  return out;
}

QVariantList TableColumnWidths::handles() const {
  QVariantList out;
  for (const auto& h : table::handlesOf(columns_, shown_))
    out.append(QVariantMap{{"index", h.index}, {"start", h.start}});
  return out;
}

void TableColumnWidths::resizeColumn(int index, double delta) {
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
  loaded_ = true;
  recompute();
  save();
}

}  // namespace tw::ui

#include "moc_table_column_widths.cpp"
