/*
 * Setters for one column's description, each emitting the shared changed() signal only when the
 * value differs, so rewriting the same value costs the listening table no new layout.
 */
#include "viewkit/table_widths_column.h"

namespace tw::ui {

void TableWidthsColumn::setKey(const QString& key) {
  std::string id = key.toStdString();
  if (id == column_.id) return;
  column_.id = std::move(id);
  emit changed();
}

void TableWidthsColumn::setLabel(const QString& label) {
  if (label == column_.label) return;
  column_.label = label;
  emit changed();
}

void TableWidthsColumn::setWidth(double width) {
  // An unset width equals no number: setWidth(0) on a flexible column still stores a fixed 0 and
  // signals, although width() reads 0 before and after.
  if (column_.width == width) return;
  column_.width = width;
  emit changed();
}

void TableWidthsColumn::resetWidth() {
  if (!column_.width) return;
  column_.width.reset();
  emit changed();
}

void TableWidthsColumn::setFlex(double flex) {
  if (flex == column_.flex) return;
  column_.flex = flex;
  emit changed();
}

void TableWidthsColumn::setAlignEnd(bool alignEnd) {
  if (alignEnd == column_.alignEnd) return;
  column_.alignEnd = alignEnd;
  emit changed();
}

void TableWidthsColumn::setResizable(bool resizable) {
  if (resizable == column_.resizable) return;
  column_.resizable = resizable;
  emit changed();
}

}  // namespace tw::ui

#include "moc_table_widths_column.cpp"
