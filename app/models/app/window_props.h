// WindowProps: the window geometry saved in its normal state and restored at start.
#pragma once

#include <optional>
#include <utility>

#include "record/record.h"

namespace tw {

struct WindowProps {
  double width = 0;
  double height = 0;
  // Read, copied and written, but nothing places the window by them.
  std::optional<double> top;
  std::optional<double> left;
  std::optional<double> scale;

  bool operator==(const WindowProps&) const = default;
  static constexpr std::string_view recordName = "WindowProps";
  template <class Self = WindowProps>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("width", &Self::width), field("height", &Self::height), field("top", &Self::top),
        field("left", &Self::left), field("scale", &Self::scale));
    return table;
  }

  // (width, height); none when either is zero or negative.
  std::optional<std::pair<double, double>> savedSize() const {
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    return std::make_pair(width, height);
  }
};

}  // namespace tw
