// SearchOrigin: where the bar's search field grows from and returns to, measured in the bar's
// coordinates: the span it leaves from, what stays of the action group, the leading control's
// square and the field's own rectangle once it closes.
#pragma once

#include <QRectF>
#include <optional>

namespace tw::ui {

struct SearchOrigin {
  QRectF start;  // the whole group, or the lone search button
  QRectF home;   // the group without the search button; the button itself when alone
  std::optional<QRectF> pinch;
  bool single = false;
  std::optional<QRectF> field;

  // From start (t = 0) to home (t = 1).
  QRectF at(double t) const;
  // Horizontal distance from the centre of start to the centre of field (0 without one).
  double toField() const;
  SearchOrigin withField(std::optional<QRectF> rect) const;

  // swell: the first action (the group or the lone button); lead: the search button inside a
  // group; leading: the leading control. Nothing without the first action.
  static std::optional<SearchOrigin> measure(const std::optional<QRectF>& swell,
                                             const std::optional<QRectF>& lead,
                                             const std::optional<QRectF>& leading, double extent);

  bool operator==(const SearchOrigin&) const = default;
};

QRectF lerpRect(const QRectF& a, const QRectF& b, double t);
// Grows a rectangle about its centre so that x = 1 adds 16 to the longest side, at most a quarter.
QRectF liftedRect(const QRectF& rect, double x);

}  // namespace tw::ui
