// RecordTableState: the part of a monitoring page's table that is not drawing: whether a table is
// shown at the page's width, its columns as the toolkit's column model that DataTable shows, and
// the sort the header clicks cycle through, kept while a column or the whole table is away.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/record_sorter.h"
#include "common/tracker_columns.h"
#include "ui/table/table_column_model.h"

namespace tw {
struct AppSettingProps;
}
namespace tw::state {
class Container;
}

namespace tw::monitoring {

inline constexpr double kMinTableWidth = 720;

// The translated label of a column key.
QString columnLabel(const std::string& labelKey);
// The header's font until a page gives its own: the caption style at the normal text scale.
QFont recordHeaderFont();
// The width a header label needs in `headerFont`: its text rounded up, the cell's margins and
// the room of the sort arrow that follows the label of the sorted column.
double recordHeaderWidth(const QFont& headerFont, const std::string& labelKey);
// The width of a time column whose cells draw in `cellFont`: the widest clock time (every digit
// the font's widest, "23:59:59" among them), rounded up, plus the cell's margins.
double recordTimeWidth(const QFont& cellFont);
// The width a cell needs to show `text` whole in `cellFont`: the text rounded up and its margins.
double recordCellWidth(const QFont& cellFont, const std::string& text);

class RecordTableState {
 public:
  // True when the width changed whether a table shows or which columns it has.
  bool setWidth(double width, std::vector<RecordColumnSpec> columns);
  bool table() const { return width_ >= kMinTableWidth; }
  double width() const { return width_; }
  const std::vector<RecordColumnSpec>& columns() const { return columns_; }
  // The columns shown (none below the table width), their widths and the sort arrow.
  ui::TableColumnModel* columnModel() { return &model_; }
  const ui::TableColumnModel& columnModel() const { return model_; }
  // The index of the column without label or sort (the close button), else -1.
  int actionColumn() const;

  const std::optional<RecordSort>& sort() const { return sort_; }
  // A header click; false for a column that cannot sort.
  bool sortBy(const std::string& columnId);
  // Takes the sort a header tap gave the column model; false when the sort stayed.
  bool followModelSort();
  // The sort in effect: none below the table width or when its column is gone.
  std::optional<RecordSort> effectiveSort() const;

  // The widths the user dragged, as saved for `tableId`.
  void loadWidths(const AppSettingProps& settings, const std::string& tableId);
  // Saves the dragged widths under `tableId`; a table without any leaves the settings.
  void saveWidths(state::Container& container, const std::string& tableId) const;

 private:
  void publish();

  double width_ = 0;
  std::vector<RecordColumnSpec> columns_;
  std::optional<RecordSort> sort_;
  ui::TableColumnModel model_;
  bool publishing_ = false;
};

}  // namespace tw::monitoring
