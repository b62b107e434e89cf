// CornerRadii: the four corner radii of a shape (the toolkit's AppRadius factories), with
// scaling and interpolation.
#pragma once

namespace tw::ui {

struct CornerRadii {
  double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

  static CornerRadii all(double r) { return {r, r, r, r}; }
  // Sheets: 28 on the top corners, square at the bottom.
  static CornerRadii top() { return {28, 28, 0, 0}; }
  static CornerRadii vertical(double top, double bottom) { return {top, top, bottom, bottom}; }

  CornerRadii scaled(double t) const {
    return {topLeft * t, topRight * t, bottomRight * t, bottomLeft * t};
  }
  CornerRadii inflated(double delta) const;
  // Left and right swapped, for right-to-left layouts.
  CornerRadii mirrored() const { return {topRight, topLeft, bottomLeft, bottomRight}; }
  static CornerRadii lerp(const CornerRadii& a, const CornerRadii& b, double t);
  bool isZero() const {
    return topLeft == 0 && topRight == 0 && bottomRight == 0 && bottomLeft == 0;
  }
  bool operator==(const CornerRadii&) const = default;
};

// A pill: the radius every control of pill shape asks for (clamped to the shape).
inline constexpr double kPillRadius = 1000;

}  // namespace tw::ui
