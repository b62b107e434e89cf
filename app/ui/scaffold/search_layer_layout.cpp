/*
 * Works out the bar search's rectangles in two steps. SearchLayerLayout::make places the fully
 * open pieces as for left-to-right text and mirrors them at the end if needed. searchLayerFrame
 * then blends the pill from its start rectangle to the open field and hangs the side pieces on the
 * pill's edges, so they follow its motion. The functions keep no state: the same input and frame
 * give the same rectangles.
 */
#include "ui/scaffold/search_layer_layout.h"

#include <algorithm>

#include "ui/motion/lerp.h"

namespace tw::ui {

namespace {

using C = SearchChannel;

constexpr double kWideFieldMax = 280;
constexpr double kTrailingGap = 12;
constexpr double kSideGap = 12;
constexpr double kRowHeight = 72;

QRectF span(double left, double right, double top, double height) {
  return QRectF(left, top, right - left, height);
}

QRectF mirrored(const QRectF& r, double width) {
  return QRectF(width - r.right(), r.top(), r.width(), r.height());
}

// Scales a rectangle about its centre.
QRectF scaledRect(const QRectF& r, double s) {
  const QPointF c = r.center();
  return QRectF(c.x() - r.width() * s / 2, c.y() - r.height() * s / 2, r.width() * s,
                r.height() * s);
}

}  // namespace

SearchLayerLayout SearchLayerLayout::make(const SearchLayerInput& in) {
  const double w = in.bar.width(), ext = in.extent;
  const double gap = in.cancel ? 16 : 20;
  // Centres the buttons in a 72-high row at the bottom of the bar: with extent 44 the top is the
  // bar height less 58.
  const double top = in.bar.height() - (kRowHeight + ext) / 2;
  const double contentEnd = w - in.endPadding - gap;
  // In a 390-wide bar with cancel, extent 44 and no padding or trailing controls, content ends at
  // 374 and the field runs from 16 to 318.
  double fieldEnd = in.cancel ? contentEnd - ext - kTrailingGap : contentEnd;
  double fieldStart =
      in.startPadding + gap + (in.trailingWidth > 0 ? in.trailingWidth + kTrailingGap : 0);
  // A wide bar keeps the field at its end, never wider than 280.
  if (!in.cancel) fieldStart = std::max(fieldStart, fieldEnd - kWideFieldMax);
  // Taken before the clamp below, which turns a field without room into zero width instead of a
  // negative one; the square keeps the unclamped end.
  const QRectF rest = span(fieldEnd - ext, fieldEnd, top, ext);
  fieldEnd = std::max(fieldEnd, fieldStart);

  SearchLayerLayout l;
  l.field = span(fieldStart, fieldEnd, top, ext);
  l.trailing =
      span(fieldStart - kTrailingGap - in.trailingWidth, fieldStart - kTrailingGap, top, ext);
  l.cancel = span(contentEnd - ext, contentEnd, top, ext);
  l.rest = rest;
  if (in.rightToLeft) {
    l.field = mirrored(l.field, w);
    l.trailing = mirrored(l.trailing, w);
    l.cancel = mirrored(l.cancel, w);
    l.rest = mirrored(l.rest, w);
  }
  return l;
}

SearchLayerFrame searchLayerFrame(const SearchLayerInput& in, const SearchLayerLayout& layout,
                                  const std::optional<SearchOrigin>& origin,
                                  const SearchFrame& frame) {
  SearchLayerFrame out;
  QRectF rect = origin ? origin->at(frame[C::travel]) : layout.rest;
  if (in.cancel && origin && origin->pinch) rect = lerpRect(rect, *origin->pinch, frame[C::home]);
  out.pill = liftedRect(lerpRect(rect, layout.field, frame[C::growth]),
                        frame[C::lift] + frame[C::fieldLift]);

  // Growth can spring past its ends. The pill follows it, but the side pieces must not get
  // negative sizes.
  const double g = std::max(0.0, frame[C::growth]);
  // Pieces start half an extent inside the pill's edge and end 12 outside it: for extent 44 the
  // offset runs from 22 through 5 at half growth to -12.
  const double offset = lerp(in.extent / 2, -kSideGap, g);
  // Pieces ride on the pill's edges: trailing controls before it, the cancel button after it
  // (the other way round in right-to-left text).
  auto place = [&](const QRectF& home, bool beforePill) {
    const double w = home.width() * g, h = home.height() * g;
    const double left = beforePill ? out.pill.left() + offset - w : out.pill.right() - offset;
    return QRectF(left, home.center().y() - h / 2, w, h);
  };
  auto finish = [&](const QRectF& r) {
    return scaledRect(liftedRect(r, frame[C::lift]), frame[C::sideScale]);
  };
  out.trailing = finish(place(layout.trailing, !in.rightToLeft));
  QRectF cancel = place(layout.cancel, in.rightToLeft);
  // With a pinch, the home channel draws cancel off the pill's edge onto a path between the
  // origin's home and its open place.
  if (origin && origin->pinch) {
    cancel = lerpRect(cancel, lerpRect(origin->home, layout.cancel, g), frame[C::home]);
  }
  out.cancel = finish(cancel);
  return out;
}

double searchTrailingWidth(int buttons, int components, double extent) {
  if (buttons <= 0) return 0;
  // Three buttons in two pieces at extent 44 take 132 + 8 = 140.
  return buttons * extent + (components >= 2 ? 8.0 * (components - 1) : 0.0);
}

SearchSwell searchSwell(double width, double collapse, double value, const SearchFrame& frame,
                        const std::optional<SearchOrigin>& origin) {
  const double span = width - collapse * frame[C::travel];
  // A full swell widens the button by 16, but by a quarter at most: span 160 gives 0.1, while 44
  // is capped at 0.25. A span of zero or less skips the division.
  const double k = span > 0 ? std::min(16 / span, 0.25) : 0.25;
  SearchSwell s;
  s.scale = (value * k + 1) * (origin ? frame[C::scale] : 1.0);
  s.shift = origin ? origin->toField() * frame[C::shift] : 0.0;
  return s;
}

}  // namespace tw::ui
