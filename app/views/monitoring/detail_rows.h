// DetailRowRecord: one label and value of a detail sheet (a connection, a DNS query), with the
// text a tap copies; the detail texts of a connection.
#pragma once

#include <string>
#include <vector>

#include "models/app/tracker_info.h"
#include "record/record.h"

namespace tw::monitoring {

struct DetailRowRecord {
  std::string rowId;    // section and label, unique in a sheet
  std::string section;  // the section's title
  std::string label;
  std::string value;               // empty: the label alone
  std::string copyText;            // empty: not tappable
  std::vector<std::string> chips;  // the proxy chain row's names
  bool error = false;              // drawn in the error colour

  bool operator==(const DetailRowRecord&) const = default;
  static constexpr std::string_view recordName = "DetailRowRecord";
  template <class Self = DetailRowRecord>
  static const auto& fields() {
    using R = Self;
    static const auto table = std::make_tuple(
        field("rowId", &R::rowId), field("section", &R::section), field("label", &R::label),
        field("value", &R::value), field("copyText", &R::copyText), field("chips", &R::chips),
        field("error", &R::error));
    return table;
  }
};

// The three sections of a connection's details; rows without a value are left out, except the
// proxy chain.
std::vector<DetailRowRecord> trackerDetailRows(const TrackerInfo& record);

}  // namespace tw::monitoring
