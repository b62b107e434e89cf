// parseSvgPath: reads SVG path data (moves, lines, horizontal and vertical lines, cubic and
// quadratic curves and their smooth forms, elliptical arcs, close; absolute and relative) as
// moves, lines, cubic curves and closes.
#pragma once

#include <QPainterPath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/geometry/path_sink.h"

namespace tw::ui {

struct SvgPathError {
  std::size_t offset = 0;  // byte offset in the data where reading stopped
  std::string message;

  bool operator==(const SvgPathError&) const = default;
};

// Writes the whole path into the sink, or nothing at all when the data is malformed: it must
// start with a move, every command needs its full set of numbers, and every number and every
// resulting point must be finite. A drawing command right after a close starts its contour with
// an explicit move to the closed contour's start. Arcs become cubics of at most a quarter turn
// each.
std::optional<SvgPathError> parseSvgPath(std::string_view data, PathSink& sink);

// The parsed path, or none with the reason in `error` when given.
std::optional<QPainterPath> svgPathToPainterPath(std::string_view data,
                                                 SvgPathError* error = nullptr);

}  // namespace tw::ui
