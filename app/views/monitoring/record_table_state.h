// RecordTableState: the part of a monitoring page's table that is not drawing: whether a table is
// shown at the page's width, its columns as the toolkit's table takes them, and the sort the
// header clicks cycle through.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <string>
#include <vector>

#include "common/record_sorter.h"
#include "common/tracker_columns.h"

namespace tw::monitoring {

inline constexpr double kMinTableWidth = 720;
// The margin of 8 on each side of the header and of every row.
inline constexpr double kTableMargin = 16;

// The translated label of a column key.
QString columnLabel(const std::string& labelKey);
// The width a header label needs: measured in the header's caption style, rounded up, plus 16.
double recordHeaderWidth(const std::string& labelKey);

class RecordTableState {
 public:
  // True when the width changed whether a table shows or which columns it has.
  bool setWidth(double width, std::vector<RecordColumnSpec> columns);
  bool table() const { return width_ >= kMinTableWidth; }
  double width() const { return width_; }
  const std::vector<RecordColumnSpec>& columns() const { return columns_; }
  // Objects with id, label, width (absent when flexible), flex, alignEnd, resizable, sortable and
  // defaultDescending.
  QVariantList columnsValue() const;

  const std::optional<RecordSort>& sort() const { return sort_; }
  // A header click; false for a column that cannot sort.
  bool sortBy(const std::string& columnId);
  // The sort in effect: none below the table width or when its column is gone.
  std::optional<RecordSort> effectiveSort() const;

 private:
  double width_ = 0;
  std::vector<RecordColumnSpec> columns_;
  std::optional<RecordSort> sort_;
};

}  // namespace tw::monitoring
