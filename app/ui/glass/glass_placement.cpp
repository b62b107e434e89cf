/*
 * Works out, for panes behind glass, which host region to capture, at what texel grid and blur,
 * and where the result sits in a level image. placeCapture gives a placement plus a device
 * rectangle and a reach; assignLevels compares those rectangles to order panes, and layoutBands
 * packs the placements' texel sizes into slots. samplingFloats then ties a slot back to pane
 * coordinates, and captureFloats packs that with the blur and veil. The functions share no state:
 * the caller carries the previous placement from one call to the next.
 */
#include "ui/glass/glass_placement.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tw::ui {

namespace {

QRectF inflate(const QRectF& r, double by) { return r.adjusted(-by, -by, by, by); }

// Equal edges count as inside, so a cached region that exactly matches the needed one can still be
// reused.
bool contains(const QRectF& outer, const QRectF& inner) {
  return outer.left() <= inner.left() && outer.top() <= inner.top() &&
         outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

// Qt's intersected() gives an empty rectangle for no overlap; keep the arithmetic's own form.
QRectF intersect(const QRectF& a, const QRectF& b) {
  return QRectF(QPointF(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                QPointF(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

}  // namespace

LiquidGlassStyle captureStyle(const LiquidGlassStyle& style, LiquidGlassQualityValue quality,
                              bool steadyFrost, double scale) {
  LiquidGlassStyle s = style;
  if (quality == LiquidGlassQualityValue::standard && (s.haloWeight != 0 || s.warp != 0)) {
    // Must run before haloBlur is cleared below. With blur 4, haloBlur 12 and haloWeight 0.5, the
    // result is blur 12 and no halo.
    if (s.haloWeight > 0) s.blur = s.haloBlur;
    s.haloWeight = 0;
    s.haloBlur = 0;
    s.warp = 0;
  }
  // placeCapture multiplies the blur by the pane's scale, so dividing here cancels that: blur 10
  // at scale 2 becomes 5, which is 10 again in host units. It comes after the halo step so that a
  // blur taken from the halo is divided too.
  if (steadyFrost && scale > 0) s.blur /= scale;
  return s;
}

// The larger axis wins, so margins suffice for an unevenly scaled pane, and the absolute values
// keep a mirrored pane's scale positive. Only the diagonal terms are read.
double paneScale(const QTransform& t) { return std::max(std::abs(t.m11()), std::abs(t.m22())); }

bool overlaps(const QRectF& a, const QRectF& b) {
  // A comparison with NaN counts as overlapping.
  return !(a.right() <= b.left() || b.right() <= a.left() || a.bottom() <= b.top() ||
           b.bottom() <= a.top());
}

std::optional<PlacedCapture> placeCapture(const CaptureRequest& q, const QRectF& bounds, double dpr,
                                          const std::optional<GlassPlacement>& previous) {
  const LiquidGlassStyle& S = q.style;
  double sigmaPx = q.isHalo ? S.haloBlur : S.blur;
  const double s = paneScale(q.transform);
  const QRectF device = q.transform.mapRect(q.rect);
  if (s == 0 || device.left() >= device.right() || device.top() >= device.bottom() ||
      !overlaps(device, bounds)) {
    return std::nullopt;
  }
  // A halo ignores the hold rectangle, and with it the reuse of a previous placement below.
  const std::optional<QRectF> hold = q.isHalo ? std::nullopt : q.hold;
  const QRectF W = hold ? device.united(q.transform.mapRect(*hold)) : device;
  // Only negative refraction widens the margins; positive refraction contributes nothing. Both
  // this and the blur term are in pane units until multiplied by s.
  const double d = std::max(0.0, -S.refraction) + S.warp;
  const double e = S.spread + sigmaPx;
  PlacedCapture out;
  out.device = device;
  // The reach is narrower than the captured margin m: with blur 10, scale 1 and no spread, warp or
  // refraction, it extends 25 units where the capture extends 32.
  out.reach = inflate(W, (2.5 * e + d) * s);
  const double m = (3 * e + d + 2) * s;
  // What the pane needs at its present position. The area below also covers the hold rectangle, so
  // a fresh capture leaves room for the pane to move before the reuse test fails.
  const QRectF need = intersect(inflate(device, m), bounds);
  const QRectF area = intersect(inflate(W, m), bounds);
  const double side = std::max(area.width(), area.height());
  // Capping the blur after the margins are computed leaves the region's size alone and affects
  // just the grid and sigma.
  if (hold && q.hasProgram) sigmaPx = std::min(sigmaPx, q.holdFrost.value_or(sigmaPx));
  // k is the number of device pixels per texel, half the blur within 1 to 8: blur 10 at scale 1
  // and ratio 1 gives k 5, a scale of 0.2 and a blur of 2 texels.
  int k = std::clamp(static_cast<int>(std::floor(sigmaPx * s * dpr / 2)), 1, 8);
  // A large area may push k past 8 to hold its longer side near 2048 texels: 3000 units at ratio 2
  // are 6000 pixels, so k is at least 3.
  k = std::max(k, static_cast<int>(std::ceil(side * dpr / 2048)));
  const double scale = dpr / k;
  const double o = sigmaPx * s * scale;
  const double t = k >= 2 ? 0.5 : 0.0;
  // Blurs add in quadrature, so the half texel credited to downsampling is taken out: 2 texels
  // leave sqrt(4 - 0.25), about 1.94. If downsampling already blurs enough, sigma is 0.
  const double sigma = o > t ? std::sqrt(o * o - t * t) : 0.0;
  // A cached capture serves while its grid is the same and its sigma is at least the wanted one
  // but not much above it: a cached 2.0 serves a wanted 1.9, not 1.7. This avoids a new region for
  // each small move or blur change.
  if (hold && previous && previous->scale == scale && previous->sigma >= sigma &&
      sigma >= 0.9 * previous->sigma && contains(previous->region, need)) {
    out.placement = *previous;
    return out;
  }
  // Whole pairs of texels: a level blurred at half its grid (see the host's divisor) then draws
  // each region on that grid. A region starting on an odd texel would be resampled half a texel
  // off, blurring it more, so the frost behind a sliding pane would swell and shrink with every
  // texel it moved. At the host's edges the region stays at the edge rather than reach outside.
  auto down = [](double v, double edge) {
    // 7.3 goes down to 6, but with the host's edge at 7.1 it stops at 7.
    const double even = std::floor(v / 2) * 2;
    return even < std::floor(edge) ? std::floor(v) : even;
  };
  auto up = [](double v, double edge) {
    const double even = std::ceil(v / 2) * 2;
    return even > std::ceil(edge) ? std::ceil(v) : even;
  };
  const double l = down(area.left() * scale, bounds.left() * scale);
  const double tp = down(area.top() * scale, bounds.top() * scale);
  const double r = up(area.right() * scale, bounds.right() * scale);
  const double b = up(area.bottom() * scale, bounds.bottom() * scale);
  out.placement.region = QRectF(QPointF(l / scale, tp / scale), QPointF(r / scale, b / scale));
  out.placement.texels = QSize(static_cast<int>(r - l), static_cast<int>(b - tp));
  out.placement.texelBlur = std::max(o, t);
  out.placement.sigma = sigma;
  out.placement.scale = scale;
  return out;
}

std::vector<int> assignLevels(const std::vector<LevelInput>& panes,
                              const std::function<bool(size_t, size_t)>& hidden) {
  // One forward pass is enough because level[a] is final before a later pane reads it. Three panes
  // that each overlap the next one's reach get 0, 1 and 2. A null group matches nothing, so
  // ungrouped panes are compared normally.
  std::vector<int> level(panes.size(), 0);
  for (size_t b = 0; b < panes.size(); ++b) {
    for (size_t a = 0; a < b; ++a) {
      if (hidden && hidden(a, b)) continue;
      if (panes[b].group && panes[b].group == panes[a].group) continue;
      if (overlaps(panes[a].device, panes[b].reach)) level[b] = std::max(level[b], level[a] + 1);
    }
  }
  return level;
}

BandLayout layoutBands(const std::vector<GlassPlacement>& records) {
  BandLayout out;
  out.slotRects.resize(records.size());
  std::map<double, size_t> bySigma;
  for (size_t i = 0; i < records.size(); ++i) {
    const double sigma = records[i].sigma;
    if (sigma != 0) {
      // The band count is read before the push, so it is the index the new band will have. Sigmas
      // must be exactly equal to share a band, and bands keep the order of their first record.
      auto [it, fresh] = bySigma.emplace(sigma, out.bands.size());
      if (fresh) out.bands.push_back({{}, sigma, {}});
      out.bands[it->second].records.push_back(i);
    } else {
      out.bands.push_back({{}, 0, {i}});
    }
  }
  int y0 = 0, width = 0;
  for (auto& band : out.bands) {
    int h = 0, w = 0;
    for (size_t i : band.records) {
      const QSize t = records[i].texels;
      out.slotRects[i] = QRect(0, y0 + h, t.width(), t.height());
      // Every slot starts on an even texel, for the half grid as regions do.
      h += (t.height() + 1) / 2 * 2;
      w = std::max(w, t.width());
    }
    // A width of 33 becomes 64, while 32 stays 32.
    const int bw = (w + 31) / 32 * 32, bh = (h + 31) / 32 * 32;
    band.rect = QRect(0, y0, bw, bh);
    y0 += bh;
    width = std::max(width, bw);
  }
  out.image = QSize(width, y0);
  return out;
}

std::array<double, 8> samplingFloats(const GlassPlacement& p, const QRect& slot, const QRectF& pane,
                                     const QTransform& t) {
  const double a = p.scale, sx = t.m11(), sy = t.m22(), tx = t.dx(), ty = t.dy();
  const QRectF& C = p.region;
  // QRect's right() is inclusive; the slot's right edge is left + width.
  const double sl = slot.left(), st = slot.top();
  const double sr = sl + slot.width(), sb = st + slot.height();
  // The first two values are the pane-relative point where image texel 0 falls, so a texel is
  // (point - origin) / units per texel. With pane left 100, region left 90, scale 0.5, no
  // translation and slot left 0, the origin is -10 and a texel is 2 units: the pane's left edge
  // reads texel 5. Both axis scales must be non-zero. The clamp rectangle is inset half a texel so
  // that linear filtering does not mix in a neighbouring slot.
  return {-((sx * pane.left() + tx - C.left()) * a + sl) / (sx * a),
          -((sy * pane.top() + ty - C.top()) * a + st) / (sy * a),
          1 / (sx * a),
          1 / (sy * a),
          sl + 0.5,
          st + 0.5,
          sr - 0.5,
          sb - 0.5};
}

CaptureFloats captureFloats(const std::array<double, 8>& main, double dpr, double scale,
                            double texelBlur, const std::optional<std::array<double, 8>>& halo,
                            double haloWeight, const GlassColor& veil) {
  CaptureFloats f{};
  std::copy(main.begin(), main.end(), f.begin());
  f[8] = 1 / (dpr * scale);
  f[9] = texelBlur;
  const auto& h = halo ? *halo : kNoHaloSampling;
  std::copy(h.begin(), h.end(), f.begin() + 10);
  f[18] = halo ? haloWeight : 0.0;
  f[19] = veil.r;
  f[20] = veil.g;
  f[21] = veil.b;
  f[22] = veil.a;
  return f;
}

}  // namespace tw::ui
