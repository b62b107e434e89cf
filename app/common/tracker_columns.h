// Connection table columns by page width, and the texts of their cells: amounts, per-second
// amounts and durations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/record_sorter.h"
#include "models/app/tracker_info.h"

namespace tw {

// One column of a record table, before its label is translated.
struct RecordColumnSpec {
  std::string id;
  std::string labelKey;         // catalog key; empty for the action column
  std::optional<double> width;  // none: a flexible column
  double flex = 0;
  bool alignEnd = false;
  bool defaultDescending = false;
  bool sortable = true;
  bool resizable = true;
  // The widest texts a fixed column's cells show: the column grows to fit each in the cells' font.
  std::vector<std::string> widest{};
  bool operator==(const RecordColumnSpec&) const = default;
};

// The width of a time column until the table knows its cells' font (a page measures a whole
// "23:59:59" in that font at its text scale, see recordTimeWidth).
inline constexpr double kTimeColumnWidth = 92;

// The width a header label needs (its measured text, margins and sort arrow), by catalog key.
using HeaderWidth = std::function<double(const std::string& labelKey)>;

// Widens every fixed column with a label to at least its header's width, so no header is cut.
void fitHeaders(std::vector<RecordColumnSpec>& columns, const HeaderWidth& headerWidth);

// The width a cell needs for a text (its measured text and margins).
using CellWidth = std::function<double(const std::string& text)>;

// Widens every fixed column towards what its widest texts need in `available` width, but only
// into the room the flexible columns leave beyond their headers' widths: a cut header hides what
// a column is, an elided value only its end. The growth is shared in proportion when short.
void fitCells(std::vector<RecordColumnSpec>& columns, const CellWidth& cellWidth,
              const HeaderWidth& headerWidth, double available);

// The columns of the live view (connections) or the requests view at a table width of at least
// 720; wide from 1000, roomy from 1000 (requests) or 1200 (live).
// `timeWidth` is the time column's.
std::vector<RecordColumnSpec> trackerInfoColumns(bool live, double width, bool withAction,
                                                 const HeaderWidth& headerWidth,
                                                 double timeWidth = kTimeColumnWidth);

// The sort keys of those columns; `nowMicros` is unused by every column (the duration column
// sorts by start).
RecordSortKey trackerSortKey(const std::string& columnId, const TrackerInfo& record);
std::vector<RecordSortColumn<TrackerInfo>> trackerSortColumns(
    const std::vector<RecordColumnSpec>& columns);

// "1.5KB", "0B"; with perSecond "0B/s".
std::string amountText(int64_t bytes, bool perSecond = false);
// "59 s", "1.5 min", "10 min", "2.0 h".
std::string trackerDurationText(int64_t micros);

// The texts of a connection derived for its rows and cards.
std::string endpointText(const std::string& host, const std::string& port);
std::string ruleText(const TrackerInfo& record);
std::string exitName(const TrackerInfo& record);

}  // namespace tw
