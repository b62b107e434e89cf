#include "views/monitoring/record_table_state.h"

#include <QFont>
#include <QFontMetricsF>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "l10n/app_localizations.h"

namespace tw::monitoring {

QString columnLabel(const std::string& key) {
  if (key.empty()) return {};
  const auto l10n = currentAppLocalizations();
  if (!l10n) return QString::fromStdString(key);
  return l10n->lookup(key).value_or(QString::fromStdString(key));
}

double recordHeaderWidth(const std::string& key) {
  QFont font;
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  return std::ceil(QFontMetricsF(font).horizontalAdvance(columnLabel(key))) + 16;
}

bool RecordTableState::setWidth(double width, std::vector<RecordColumnSpec> columns) {
  const bool wasTable = table();
  width_ = width;
  if (wasTable == table() && columns == columns_) return false;
  columns_ = std::move(columns);
  return true;
}

QVariantList RecordTableState::columnsValue() const {
  QVariantList out;
  for (const auto& c : columns_) {
    QVariantMap m{{"id", QString::fromStdString(c.id)},
                  {"label", columnLabel(c.labelKey)},
                  {"flex", c.flex},
                  {"alignEnd", c.alignEnd},
                  {"resizable", c.resizable},
                  {"sortable", c.sortable},
                  {"defaultDescending", c.defaultDescending}};
    if (c.width) m.insert("width", *c.width);
    out << m;
  }
  return out;
}

bool RecordTableState::sortBy(const std::string& id) {
  const auto it = std::find_if(columns_.begin(), columns_.end(),
                               [&](const RecordColumnSpec& c) { return c.id == id; });
  if (it == columns_.end() || !it->sortable) return false;
  sort_ = nextRecordSort(sort_, id, it->defaultDescending);
  return true;
}

std::optional<RecordSort> RecordTableState::effectiveSort() const {
  if (!table() || !sort_) return std::nullopt;
  const bool present = std::any_of(columns_.begin(), columns_.end(), [&](const auto& c) {
    return c.id == sort_->columnId && c.sortable;
  });
  return present ? sort_ : std::nullopt;
}

}  // namespace tw::monitoring
