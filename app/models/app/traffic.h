// Traffic: a pair of traffic counters, and its two-line menu-bar title.
#pragma once

#include <span>
#include <string>

#include "base/display_format.h"
#include "record/record.h"

namespace tw {

// A traffic amount prepared for display: the number part and the unit with its leading blank.
using TrafficShow = TrafficText;

struct Traffic {
  double up = 0;  // bytes: a rate per second or a running total, by use
  double down = 0;

  bool operator==(const Traffic&) const = default;
  static constexpr std::string_view recordName = "Traffic";
  template <class Self = Traffic>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("up", &Self::up), field("down", &Self::down));
    return table;
  }

  // "2 KB/s\n0 B/s"
  std::string trayTitle() const {
    return shortTraffic(up).show() + "/s\n" + shortTraffic(down).show() + "/s";
  }
};

// The newest sample, or zeros for no samples.
inline Traffic safeLast(std::span<const Traffic> samples) {
  return samples.empty() ? Traffic{} : samples.back();
}

}  // namespace tw
