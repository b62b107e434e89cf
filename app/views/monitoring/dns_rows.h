// DNS query rows: the columns of the DNS table, and one query as its row or card shows it.
#pragma once

#include <string>
#include <vector>

#include "common/tracker_columns.h"
#include "models/app/dns_query.h"
#include "record/record.h"
#include "ui/kit/lazy_record_model.h"
#include "views/monitoring/cell_texts.h"

namespace tw::monitoring {

struct DnsRow : CellTexts {
  std::string rowId;  // the query's sequence number in the runtime list
  std::string domain;
  std::string type;
  std::vector<std::string> resultTags;
  std::string failureRcode;  // the tag drawn in the error tone; empty when none
  std::string summary;
  bool failed = false;
  bool cached = false;
  std::string initiator;
  std::string upstream;
  std::string delayText;  // "12 ms"
  std::string fullTime;
  std::string clockTime;
  std::string secondaryCells;
  bool striped = false;

  bool operator==(const DnsRow&) const = default;
  static constexpr std::string_view recordName = "DnsRow";
  template <class Self = DnsRow>
  static const auto& fields() {
    using R = Self;
    static const auto table = std::tuple_cat(
        std::make_tuple(field("rowId", &R::rowId), field("domain", &R::domain),
                        field("type", &R::type), field("resultTags", &R::resultTags),
                        field("failureRcode", &R::failureRcode), field("summary", &R::summary),
                        field("failed", &R::failed), field("cached", &R::cached),
                        field("initiator", &R::initiator), field("upstream", &R::upstream),
                        field("delayText", &R::delayText), field("fullTime", &R::fullTime),
                        field("clockTime", &R::clockTime),
                        field("secondaryCells", &R::secondaryCells), field("striped", &R::striped)),
        CellTexts::fields<R>());
    return table;
  }
};

// The DNS table's columns; the upstream column only when wide (1000 and more). Fixed columns are
// at least as wide as `headerWidth` says their headers need.
std::vector<RecordColumnSpec> dnsQueryColumns(bool wide, double timeWidth = kTimeColumnWidth,
                                              const HeaderWidth& headerWidth = nullptr);
RecordSortKey dnsSortKey(const std::string& columnId, const DnsQuery& query);
std::vector<RecordSortColumn<DnsQuery>> dnsSortColumns(const std::vector<RecordColumnSpec>& c);
// The labels of the tags in the current language.
const DnsQueryLabels& dnsLabels();

// What a row's texts depend on besides its query and stripe: the columns and the language.
std::size_t dnsTextsContext(const std::vector<RecordColumnSpec>& columns);

DnsRow dnsRowOf(const DnsQuery& query, std::uint64_t sequence,
                const std::vector<RecordColumnSpec>& columns, bool striped);

using DnsRowModel = ui::LazyRecordModel<DnsRow, DnsQuery>;

}  // namespace tw::monitoring
