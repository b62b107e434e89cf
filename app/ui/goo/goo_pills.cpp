/*
 * Prepares the geometry of one paint from an unordered set of pills. gooRows has to run first,
 * since gooJoints and the outline pair each pill with the one before it in the list.
 */
#include "ui/goo/goo_pills.h"

#include <algorithm>

#include "ui/goo/goo_field.h"
#include "ui/goo/goo_outline.h"

namespace tw::ui {

std::vector<GooPill> gooRows(std::vector<GooPill> pills) {
  std::erase_if(pills, [](const GooPill& p) {
    return !(p.rect.left() < p.rect.right()) || !(p.rect.top() < p.rect.bottom());
  });
  std::stable_sort(pills.begin(), pills.end(), [](const GooPill& a, const GooPill& b) {
    return a.rect.center().y() < b.rect.center().y();
  });
  std::vector<GooPill> out;
  out.reserve(pills.size());
  size_t rowStart = 0;
  auto flush = [&](size_t end) {
    std::stable_sort(pills.begin() + rowStart, pills.begin() + end,
                     [](const GooPill& a, const GooPill& b) {
                       return a.rect.center().x() < b.rect.center().x();
                     });
    out.insert(out.end(), pills.begin() + rowStart, pills.begin() + end);
    rowStart = end;
  };
  // Comparing with the row's first pill stops a row from drifting downwards. With heights of 20
  // and centres at y 10, 18 and 26, the second joins the first (8 < 10), but the third starts a
  // new row (16).
  for (size_t i = 1; i < pills.size(); ++i)
    if (!goo::inRow(pills[rowStart].rect, pills[i].rect)) flush(i);
  flush(pills.size());
  return out;
}

std::vector<double> gooJoints(const std::vector<GooPill>& rows) {
  std::vector<double> joints;
  for (size_t i = 1; i < rows.size(); ++i) {
    const GooPill& a = rows[i - 1];
    const GooPill& b = rows[i];
    // The more pressed neighbour decides: lifts of 0 and 0.5 give 8 + 8 · 0.5 = 12.
    joints.push_back(goo::inRow(a.rect, b.rect) ? kGooMerge + kGooMerge * std::max(a.lift, b.lift)
                                                : 0);
  }
  return joints;
}

const QPainterPath& GooOutlineCache::outline(const std::vector<QRectF>& rects,
                                             const std::vector<double>& joints) {
  // The empty optional tells "never computed" from "computed for no pills". The returned reference
  // is to the cached path, so its contents change with the next recomputation.
  if (rects_ && *rects_ == rects && joints_ == joints) return path_;
  rects_ = rects;
  joints_ = joints;
  path_ = gooOutline(rects, joints);
  ++computations_;
  return path_;
}

std::optional<GooPill> gooLeadPill(const std::vector<GooPill>& rows) {
  if (rows.empty()) return std::nullopt;
  const GooPill* lead = &rows.front();
  for (const GooPill& p : rows)
    if (p.lift > lead->lift) lead = &p;
  return *lead;
}

QPointF gooGlowPoint(const GooPill& lead, std::optional<QPointF> pointer) {
  return pointer && lead.rect.contains(*pointer) ? *pointer : lead.rect.center();
}

}  // namespace tw::ui
