/*
 * Flattens a pane's size, corners, style, glow, rim and goo outline into the numbered slots of the
 * glass program's float block. Corner and pill shapes are first reduced to superellipse octants,
 * lookFloats places them with the style values, and glassFloatBlock puts the header and capture
 * floats in front. Slot numbers are a contract with whatever reads the block, so moving one here
 * means moving it there as well.
 */
#include "ui/glass/glass_uniforms.h"

#include <algorithm>

#include "ui/geometry/superellipse_octant.h"

namespace tw::ui {

namespace {

SuperellipseOctant octantOrZero(double halfSide, double c) {
  return superellipseOctant(halfSide, c).value_or(SuperellipseOctant{});
}

}  // namespace

std::array<double, 12> cornerCurve(double halfWidth, double halfHeight, double c) {
  const SuperellipseOctant h = octantOrZero(halfWidth, c);
  const SuperellipseOctant v = octantOrZero(halfHeight, c);
  // Each octant's n, joint and radius come first, width then height; the two centres follow
  // together in the last four places.
  return {h.n,         h.joint.x(), h.joint.y(),  h.radius,     v.n,          v.joint.x(),
          v.joint.y(), v.radius,    h.center.x(), h.center.y(), v.center.x(), v.center.y()};
}

std::array<double, 48> cornerCurves(const QSizeF& size, const CornerRadii& radii) {
  std::array<double, 48> out{};
  const double corners[4] = {radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft};
  for (size_t i = 0; i < 4; ++i) {
    const auto c = cornerCurve(size.width() / 2, size.height() / 2, corners[i]);
    // Corner i starts at i * 12, so the bottom-right corner (i = 2) fills 24 to 35.
    std::copy(c.begin(), c.end(), out.begin() + static_cast<ptrdiff_t>(i * 12));
  }
  return out;
}

std::array<double, 68> gooUniforms(const LiquidGlassGoo& goo) {
  std::array<double, 68> out{};
  const size_t count = goo.pills.size();
  // Six pills is what the layout holds: rectangles in 0 to 23, octants in 32 to 55 and centres in
  // 56 to 67.
  for (size_t i = 0; i < std::min<size_t>(count, 6); ++i) {
    const QRectF& p = goo.pills[i];
    out[i * 4 + 0] = p.center().x();
    out[i * 4 + 1] = p.center().y();
    out[i * 4 + 2] = (p.right() - p.left()) / 2;
    out[i * 4 + 3] = (p.bottom() - p.top()) / 2;
    // The octant runs along the longer side with half the shorter side as its radius: a 100 by 40
    // pill gives 50 and 20, and so does a 40 by 100 one. Absolute values allow for rectangles with
    // negative sizes.
    const double longer = std::max(std::abs(p.width()), std::abs(p.height())) / 2;
    const double shorter = std::min(std::abs(p.width()), std::abs(p.height())) / 2;
    const SuperellipseOctant o = octantOrZero(longer, shorter);
    out[32 + i * 4 + 0] = o.n;
    out[32 + i * 4 + 1] = o.joint.x();
    out[32 + i * 4 + 2] = o.joint.y();
    out[32 + i * 4 + 3] = o.radius;
    out[56 + i * 2 + 0] = o.center.x();
    out[56 + i * 2 + 1] = o.center.y();
  }
  out[24] = static_cast<double>(count);
  for (size_t j = 1; j <= 5; ++j) {
    // A joint is written only if the pill after it exists. Three pills use slots 25 and 26, and 27
    // to 29 stay 0, as does a joint absent from the list.
    out[24 + j] = j < count && j - 1 < goo.joints.size() ? goo.joints[j - 1] : 0.0;
  }
  out[30] = goo.blend.value_or(0.0);
  return out;
}

std::array<double, kGlassLookCount> lookFloats(const PaneLook& look) {
  // Sized as the whole block so that the indices below are the block's own slot numbers; the
  // unused front is cut off at the end.
  std::array<double, kGlassFloatCount> f{};  // indexed by block slot; slots below 29 unused
  const LiquidGlassStyle& s = look.style;
  const QSizeF size = look.rect.size();
  f[29] = size.width();
  f[30] = size.height();
  f[31] = s.bezel;
  f[32] = s.blur;
  f[33] = look.radius.topLeft;
  f[34] = look.radius.topRight;
  f[35] = look.radius.bottomRight;
  f[36] = look.radius.bottomLeft;
  const auto curves = cornerCurves(size, look.radius);
  // Fills 37 to 84, right up to the refraction slot.
  std::copy(curves.begin(), curves.end(), f.begin() + 37);
  f[85] = s.refraction;
  f[86] = s.saturation;
  f[87] = s.brightness;
  f[88] = s.tint.r;
  f[89] = s.tint.g;
  f[90] = s.tint.b;
  f[91] = s.tint.a;
  f[92] = s.rimLight;
  f[93] = s.rimWidth;
  f[94] = s.dispersion;
  f[95] = look.glow.center.x();
  f[96] = look.glow.center.y();
  f[97] = look.glow.strength;
  f[98] = s.tone;
  f[99] = look.glow.radius;
  f[100] = look.glow.edge;
  f[101] = s.shade;
  f[102] = s.warp;
  f[103] = s.spread;
  f[104] = s.sheen;
  f[105] = s.sheenSpread;
  f[106] = s.sheenHeight;
  f[107] = s.shadeEndOrShade();
  f[108] = look.goo ? 2 : 0;
  // 109..172: the flat profile, all zero.
  if (look.rim) {
    const auto rim = look.rim->uniforms(size, look.radius.topLeft);
    // The rim has slots 173 to 212, since goo data starts at 213. It is given only the top-left
    // radius, and a pane without a rim leaves zeros.
    std::copy(rim.begin(), rim.end(), f.begin() + 173);
  }
  if (look.goo) {
    const auto goo = gooUniforms(*look.goo);
    // The 68 goo floats from 213 end exactly at the block's last slot, 280.
    std::copy(goo.begin(), goo.end(), f.begin() + 213);
  }
  std::array<double, kGlassLookCount> out{};
  std::copy(f.begin() + kGlassLookOffset, f.end(), out.begin());
  return out;
}

GlassFloatBlock glassFloatBlock(const QSize& image, const QRectF& rect,
                                const CaptureFloats& capture, const PaneLook& look) {
  GlassFloatBlock block{};
  block[0] = image.width();
  block[1] = image.height();
  block[2] = -rect.left();
  block[3] = -rect.top();
  block[4] = 1.0;
  block[5] = 1.0;
  // The 23 capture floats fill 6 to 28, so the look floats follow at 29 without a gap. Changing
  // any of these counts shifts the offsets after it.
  std::copy(capture.begin(), capture.end(), block.begin() + 6);
  const auto l = lookFloats(look);
  std::copy(l.begin(), l.end(), block.begin() + kGlassLookOffset);
  return block;
}

}  // namespace tw::ui
