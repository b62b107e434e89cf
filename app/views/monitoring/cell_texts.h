// CellTexts: a table row's text for each column, each its own role ("cell0", "cell1", ...), so a
// cell hears of a change only when its own text changed, not whenever any cell of its row did.
#pragma once

#include <string>
#include <tuple>

#include "record/record.h"

namespace tw::monitoring {

inline constexpr int kCellSlots = 12;

// The role of a column's text.
std::string cellRoleName(int column);

struct CellTexts {
  std::string cell0, cell1, cell2, cell3, cell4, cell5, cell6, cell7, cell8, cell9, cell10, cell11;

  // A column past the slots has no role: the table's columns are checked against kCellSlots.
  void setCell(int column, std::string text);
  bool operator==(const CellTexts&) const = default;

  template <class R>
  static auto fields() {
    return std::make_tuple(
        field("cell0", &R::cell0), field("cell1", &R::cell1), field("cell2", &R::cell2),
        field("cell3", &R::cell3), field("cell4", &R::cell4), field("cell5", &R::cell5),
        field("cell6", &R::cell6), field("cell7", &R::cell7), field("cell8", &R::cell8),
        field("cell9", &R::cell9), field("cell10", &R::cell10), field("cell11", &R::cell11));
  }
};

}  // namespace tw::monitoring
