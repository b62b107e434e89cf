/*
 * Computes the rectangles of a dialog's actions and of its title line from measurements alone,
 * without touching any item. Both functions settle the width first, then ask the callbacks for
 * heights at that width, and place the boxes last, since a height may depend on the width given.
 */
#include "ui/dialog/alert_layout.h"

#include <algorithm>

namespace tw::ui {

AlertActionsPlan layoutAlertActions(std::optional<double> maxWidth,
                                    const std::vector<AlertActionMeasure>& children, bool rtl) {
  AlertActionsPlan out;
  double widest = 0;
  for (const auto& child : children) widest = std::max(widest, child.maxIntrinsicWidth);
  const double width = maxWidth ? *maxWidth : widest;
  // In 300 each half is 146, and both actions must fit in that. Without a maximum the widest child
  // sets the width, and it can't fit in half of it, so two actions stack.
  const double half = (width - kAlertActionGap) / 2;
  out.sideBySide = children.size() == 2 && children[0].maxIntrinsicWidth <= half &&
                   children[1].maxIntrinsicWidth <= half;
  const double childWidth = out.sideBySide ? half : width;
  std::vector<double> heights;
  for (const auto& child : children)
    heights.push_back(child.heightFor ? child.heightFor(childWidth) : 0);

  double height = 0;
  if (out.sideBySide) {
    height = std::max(heights.front(), heights.back());
  } else if (!children.empty()) {
    for (double h : heights) height += h;
    // Gaps lie only between children: three of height 40 need 120 + 16 = 136.
    height += (children.size() - 1) * kAlertActionGap;
  }

  out.rects.resize(children.size());
  const std::size_t n = children.size();
  double y = 0;
  // Children 1 … n−1 from the top in their order, child 0 last: the first action at the bottom.
  for (std::size_t j = 1; j <= n; ++j) {
    // For three children this visits 1, 2, 0. With no children the loop body never runs, so there
    // is no modulo by zero.
    const std::size_t i = j % n;
    if (out.sideBySide) {
      // Child 0 takes the start side, which is the left one unless rtl is set; the other child
      // takes the opposite half.
      const bool start = (i == 0) != rtl;
      const double x = start ? 0 : width - childWidth;
      out.rects[i] = QRectF(x, (height - heights[i]) / 2, childWidth, heights[i]);
    } else {
      out.rects[i] = QRectF(0, y, childWidth, heights[i]);
      y += heights[i] + kAlertActionGap;
    }
  }
  out.size = QSizeF(width, height);
  return out;
}

CenteredTitlePlan layoutCenteredTitle(std::optional<double> maxWidth, double titleMaxIntrinsicWidth,
                                      const std::function<double(double)>& titleHeightFor,
                                      QSizeF trailing, bool rtl) {
  CenteredTitlePlan out;
  const double w = trailing.width();
  const double width = maxWidth ? *maxWidth : titleMaxIntrinsicWidth + 2 * w;
  // Reserving the trailing width on both sides keeps the title centred: 300 with a trailing 40
  // leaves 220 starting at 40. The clamp matters below 80, where the title would get a negative
  // width.
  const double titleWidth = std::max(width - 2 * w, 0.0);
  const double titleHeight = titleHeightFor ? titleHeightFor(titleWidth) : 0;
  const double height = std::max(titleHeight, trailing.height());
  out.size = QSizeF(width, height);
  out.title = QRectF(w, (height - titleHeight) / 2, titleWidth, titleHeight);
  out.trailing =
      QRectF(rtl ? 0 : width - w, (height - trailing.height()) / 2, w, trailing.height());
  return out;
}

}  // namespace tw::ui
