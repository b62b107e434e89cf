/*
 * Measures labels and cells with font metrics, and keeps a table's width, columns and sort in step
 * with the toolkit's column model. A new width or column set goes through publish, which writes
 * columns first and the sort after them. The sort travels both ways: sortBy pushes it to the
 * model, followModelSort takes it back from there, and publishing_ marks the state's own writes so
 * they are not read as header taps. The remembered sort outlives its column, so effectiveSort
 * decides whether it applies now.
 */
#include "views/monitoring/record_table_state.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "views/monitoring/cell_texts.h"

namespace tw::monitoring {

QString columnLabel(const std::string& key) {
  // An empty key belongs to a column without a label; a key the translations lack shows as itself.
  if (key.empty()) return {};
  const auto l10n = currentAppLocalizations();
  if (!l10n) return QString::fromStdString(key);
  return l10n->lookup(key).value_or(QString::fromStdString(key));
}

QFont recordHeaderFont() {
  QFont font;
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  return font;
}

double recordHeaderWidth(const QFont& headerFont, const std::string& key) {
  // 8 either side of the label, and a 12 arrow 2 after it.
  return std::ceil(QFontMetricsF(headerFont).horizontalAdvance(columnLabel(key))) + 16 + 14;
}

double recordTimeWidth(const QFont& cellFont) {
  const QFontMetricsF metrics(cellFont);
  double digit = 0;
  for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
  // Six digits and two colons. With a widest digit of 7 and a colon of 3 this is 48, and the
  // column becomes 64 unless the sample time below measures wider as a whole string.
  const double widest = 6 * digit + 2 * metrics.horizontalAdvance(QChar(':'));
  const double text = std::max(widest, metrics.horizontalAdvance(QStringLiteral("23:59:59")));
  // The cell's text stands 8 in from either side.
  return std::ceil(text) + 16;
}

double recordCellWidth(const QFont& cellFont, const std::string& text) {
  return std::ceil(QFontMetricsF(cellFont).horizontalAdvance(QString::fromStdString(text))) + 16;
}

bool RecordTableState::setWidth(double width, std::vector<RecordColumnSpec> columns) {
  // Must be read before width_ changes, since table() is computed from it. Going from 700 to 730
  // crosses the 720 limit and publishes even with equal columns; 730 to 740 with equal columns
  // returns false and leaves the model alone.
  const bool wasTable = table();
  width_ = width;
  if (wasTable == table() && columns == columns_) return false;
  columns_ = std::move(columns);
  publish();
  return true;
}

void RecordTableState::publish() {
  std::vector<ui::TableColumnSpec> specs;
  if (table()) {
    // Each column shows its own role; a table wider than the rows' slots is a fault of its own.
    Q_ASSERT(columns_.size() <= static_cast<size_t>(kCellSlots));
    // The role comes from the position, not the column's id, so the cells of a row have to be
    // filled in this same column order.
    for (size_t i = 0; i < columns_.size(); ++i) {
      const auto& c = columns_[i];
      specs.push_back({.key = c.id,
                       .label = columnLabel(c.labelKey),
                       .role = QByteArray::fromStdString(cellRoleName(static_cast<int>(i))),
                       .ideal = c.width,
                       .flex = c.flex,
                       .alignEnd = c.alignEnd,
                       .resizable = c.resizable,
                       .sortable = c.sortable,
                       .defaultDescending = c.defaultDescending});
    }
  }
  // The model forgets a sort whose column left; this state keeps it for when it comes back.
  publishing_ = true;
  model_.setColumns(std::move(specs));
  // Has to follow setColumns, so that the model already has the sorted column when it is a column
  // that came back.
  if (sort_) model_.setSort(sort_->columnId, sort_->descending);
  publishing_ = false;
}

int RecordTableState::actionColumn() const {
  if (!table()) return -1;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].labelKey.empty() && !columns_[i].sortable) return static_cast<int>(i);
  return -1;
}

bool RecordTableState::sortBy(const std::string& id) {
  const auto it = std::find_if(columns_.begin(), columns_.end(),
                               [&](const RecordColumnSpec& c) { return c.id == id; });
  if (it == columns_.end() || !it->sortable) return false;
  sort_ = nextRecordSort(sort_, id, it->defaultDescending);
  publishing_ = true;
  // When the click cycle ends without a sort, the model gets an empty id and ascending order.
  model_.setSort(sort_ ? sort_->columnId : std::string(), sort_ && sort_->descending);
  publishing_ = false;
  return true;
}

bool RecordTableState::followModelSort() {
  // A signal raised while this state writes to the model is ignored; otherwise a sort the model
  // dropped with its column would erase the one kept here.
  if (publishing_) return false;
  std::optional<RecordSort> next;
  if (!model_.sortKey().isEmpty())
    next = RecordSort{model_.sortKey().toStdString(), model_.descending()};
  // An unchanged sort reports false, which spares the caller a rebuild of the rows.
  if (next == sort_) return false;
  sort_ = std::move(next);
  return true;
}

std::optional<RecordSort> RecordTableState::effectiveSort() const {
  if (!table() || !sort_) return std::nullopt;
  const bool present = std::any_of(columns_.begin(), columns_.end(), [&](const auto& c) {
    return c.id == sort_->columnId && c.sortable;
  });
  return present ? sort_ : std::nullopt;
}

void RecordTableState::loadWidths(const AppSettingProps& settings, const std::string& tableId) {
  // Starts empty, so a table with no saved entry clears the model's stored widths instead of
  // keeping earlier ones.
  QVariantMap widths;
  if (const auto* mine = settings.tableColumnWidths.find(tableId))
    for (const auto& [key, width] : *mine) widths.insert(QString::fromStdString(key), width);
  model_.setStoredWidthsMap(widths);
}

void RecordTableState::saveWidths(state::Container& container, const std::string& tableId) const {
  const ui::table::StoredWidths widths = model_.storedWidths();
  // The update edits the settings it is handed and returns them, so the fields other than the
  // column widths go back unchanged.
  container.notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.tableColumnWidths = ui::table::saved(p.tableColumnWidths, tableId, widths);
    return p;
  });
}

}  // namespace tw::monitoring
