// Hairline: the arithmetic of the row separator's line: its thickness in whole device pixels,
// the pixel phase of a row's bottom edge, the line's span and the settle-then-repaint rule.
#pragma once

#include <optional>

namespace tw::ui::hairline {

inline constexpr double kEndIndent = 14;

// round(0.75 × ratio) device pixels, at least one, in logical pixels.
double thicknessOf(double devicePixelRatio);
// The fraction of a device pixel by which an edge at logical y lies below a pixel boundary;
// none for a non-finite position. An edge within 0.001 px below a boundary counts as on it.
std::optional<double> overhangOf(double globalY, double devicePixelRatio);

struct Span {
  double from = 0;
  double to = 0;
  bool operator==(const Span&) const = default;
};
// From the text start to the end indent, mirrored in right-to-left rows. markerStart/markerEnd
// are the title's left and right edges; absent without a marker.
Span spanOf(double width, std::optional<double> markerLeft, std::optional<double> markerRight,
            bool rightToLeft, double endIndent = kEndIndent);

struct Rect {
  double top = 0;
  double bottom = 0;
};
// The line's vertical extent: its bottom moved up by the overhang so it covers whole pixels.
Rect lineOf(double rowHeight, double overhang, double devicePixelRatio);

// Pressed or error rows hide lines; focus does only when it came from keys or remote mode.
bool highlighted(bool emphasized, bool pressed, bool focused, bool remote, bool movedByKey);

// One row's realignment bookkeeping between frames.
struct Realign {
  std::optional<double> lastOverhang;     // of the last paint that drew a line
  std::optional<double> pendingOverhang;  // seen by the previous check
  bool repaintRequested = false;

  enum class Step { idle, checkAgain, repaint };
  // Run after a frame with the row's current overhang; repaint means: paint once now.
  Step check(std::optional<double> current);
  void painted(std::optional<double> overhang) {
    lastOverhang = overhang;
    repaintRequested = false;
  }
};

}  // namespace tw::ui::hairline
