// The dialog card's two layouts: its actions (two short ones side by side, anything else stacked
// with the first at the bottom) and a title kept centred beside a trailing control.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <vector>

namespace tw::ui {

inline constexpr double kAlertActionGap = 8;

struct AlertActionMeasure {
  double maxIntrinsicWidth = 0;
  std::function<double(double width)> heightFor;  // the child's height at a width
};

struct AlertActionsPlan {
  QSizeF size;
  bool sideBySide = false;
  std::vector<QRectF> rects;  // per child, in child order
};

// `maxWidth` none: unbounded; the widest child then sets the width and the children stack.
AlertActionsPlan layoutAlertActions(std::optional<double> maxWidth,
                                    const std::vector<AlertActionMeasure>& children, bool rtl);

struct CenteredTitlePlan {
  QSizeF size;
  QRectF title;
  QRectF trailing;
};

// The title keeps a margin of the trailing control's width on both sides.
CenteredTitlePlan layoutCenteredTitle(std::optional<double> maxWidth, double titleMaxIntrinsicWidth,
                                      const std::function<double(double)>& titleHeightFor,
                                      QSizeF trailing, bool rtl);

}  // namespace tw::ui
