#include "views/monitoring/cell_texts.h"

#include <array>

namespace tw::monitoring {

namespace {
template <class Self>
auto slotsOf(Self& t) {
  return std::array{&t.cell0, &t.cell1, &t.cell2, &t.cell3, &t.cell4,  &t.cell5,
                    &t.cell6, &t.cell7, &t.cell8, &t.cell9, &t.cell10, &t.cell11};
}
}  // namespace

std::string cellRoleName(int column) { return "cell" + std::to_string(column); }

void CellTexts::setCell(int column, std::string text) {
  if (column < 0 || column >= kCellSlots) return;
  *slotsOf(*this)[static_cast<size_t>(column)] = std::move(text);
}

const std::string& CellTexts::cellAt(int column) const {
  static const std::string none;
  if (column < 0 || column >= kCellSlots) return none;
  return *slotsOf(*this)[static_cast<size_t>(column)];
}

}  // namespace tw::monitoring
