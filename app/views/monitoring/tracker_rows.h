// TrackerRow: one connection or request as its list row shows it: the card's lines and, for the
// table, one cell text per column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/tracker_columns.h"
#include "models/app/tracker_info.h"
#include "record/record.h"
#include "ui/kit/lazy_record_model.h"
#include "views/monitoring/cell_texts.h"

namespace tw::monitoring {

struct TrackerRow : CellTexts {
  std::string id;
  std::string title;  // the host, else the destination address
  std::string port;
  std::string secondAddress;  // the destination address beside a host
  std::string network;        // upper case
  std::string ruleText;
  std::string exitName;
  std::vector<std::string> chains;  // from the group the rule chose to the exit proxy
  std::string uploadSpeed;          // "1.5KB/s"
  std::string downloadSpeed;
  std::string startText;       // local date and time to the second
  std::string ageText;         // "Just now", "5m ago"
  std::string detailLine;      // process and source, "  ·  " between
  std::string secondaryCells;  // '1' where a cell is drawn in the secondary colour
  bool striped = false;

  bool operator==(const TrackerRow&) const = default;
  static constexpr std::string_view recordName = "TrackerRow";
  template <class Self = TrackerRow>
  static const auto& fields() {
    using R = Self;
    static const auto table = std::tuple_cat(
        std::make_tuple(field("rowId", &R::id), field("title", &R::title), field("port", &R::port),
                        field("secondAddress", &R::secondAddress), field("network", &R::network),
                        field("ruleText", &R::ruleText), field("exitName", &R::exitName),
                        field("chains", &R::chains), field("uploadSpeed", &R::uploadSpeed),
                        field("downloadSpeed", &R::downloadSpeed),
                        field("startText", &R::startText), field("ageText", &R::ageText),
                        field("detailLine", &R::detailLine),
                        field("secondaryCells", &R::secondaryCells), field("striped", &R::striped)),
        CellTexts::fields<R>());
    return table;
  }
};

// The cell of a column: its text ("" shows a dash) and whether it is secondary.
struct TrackerCell {
  std::string text;
  bool secondary = false;
};
TrackerCell trackerCellOf(const std::string& columnId, const TrackerInfo& record,
                          int64_t nowMicros);

// What a row's texts depend on besides its record and stripe: the columns, the clock to the
// second (durations and ages) and the language.
std::size_t trackerTextsContext(const std::vector<RecordColumnSpec>& columns, int64_t nowMicros);

TrackerRow trackerRowOf(const TrackerInfo& record, const std::vector<RecordColumnSpec>& columns,
                        int64_t nowMicros, bool striped);

using TrackerRowModel = ui::LazyRecordModel<TrackerRow, TrackerInfo>;

}  // namespace tw::monitoring
