/*
 * Stores a row's position and emits changed only for a new value.
 */
#include "ui/popup/popup_menu_row.h"

namespace tw::ui {

void PopupMenuRowAttached::setIndex(int index) {
  // Comes before the comparison, so writing the default 0 also counts.
  isRow_ = true;
  if (index_ == index) return;
  index_ = index;
  emit changed();
}

void PopupMenuRowAttached::setLevel(int level) {
  isRow_ = true;
  if (level_ == level) return;
  level_ = level;
  emit changed();
}

}  // namespace tw::ui

#include "moc_popup_menu_row.cpp"
