/*
 * Builds a column's role name and writes its text into the matching member through an array of
 * pointers, ignoring columns outside 0 to 11.
 */
#include "views/monitoring/cell_texts.h"

#include <array>

namespace tw::monitoring {

std::string cellRoleName(int column) { return "cell" + std::to_string(column); }

void CellTexts::setCell(int column, std::string text) {
  if (column < 0 || column >= kCellSlots) return;
  const std::array slots{&cell0, &cell1, &cell2, &cell3, &cell4,  &cell5,
                         &cell6, &cell7, &cell8, &cell9, &cell10, &cell11};
  *slots[static_cast<size_t>(column)] = std::move(text);
}

}  // namespace tw::monitoring
