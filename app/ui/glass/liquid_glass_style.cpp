/*
 * Builds the numeric looks of glass panes for a colour scheme, and blends, weakens, compares and
 * hashes them. The regular and pill presets overwrite parts of a light preset for dark schemes;
 * the others start from the struct's defaults, directly or through menu, so a field they leave out
 * keeps its default. The dark tints of regular, pill and menu come from darkGlassTint and its
 * shared cache. An absent shadeEnd stands for the value of shade: lerp resolves it, while scale,
 * operator== and hash keep the absence distinct.
 */
#include "ui/glass/liquid_glass_style.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "ui/theme/color/color_extensions.h"

namespace tw::ui {

namespace {

using color::Role;

// Function-local storage shared by darkGlassTint and the size query, created on first use.
std::unordered_map<color::Argb, color::Argb>& darkTints() {
  static std::unordered_map<color::Argb, color::Argb> cache;
  return cache;
}

LiquidGlassStyle lightRegular() {
  LiquidGlassStyle s;
  s.tint = GlassColor::fromArgb(0x8AFDFDFD);
  s.tone = 0.4;
  s.blur = 2.5;
  s.refraction = 60;
  s.bezel = 20;
  s.saturation = 2.08;
  s.brightness = 1;
  s.rimLight = 0.28;
  s.rimWidth = 1.2;
  s.sheen = 0.17;
  s.sheenSpread = 1;
  s.sheenHeight = 0.38;
  s.shade = 0.25;
  s.shadeEnd = 0.75;
  return s;
}

LiquidGlassStyle lightPill() {
  LiquidGlassStyle s;
  s.tint = GlassColor::fromArgb(0x93F4F4F4);
  s.tone = 0.4;
  s.blur = 0;
  s.haloWeight = 0.72;
  s.haloBlur = 15.6;
  s.saturation = 2.1;
  s.brightness = 1;
  s.rimLight = 0.6;
  s.rimWidth = 1.3;
  s.shade = 0.35;
  return s;
}

bool same(double a, double b) { return a == b; }  // NaN never equals

}  // namespace

GlassColor darkGlassTint(const color::Scheme& scheme) {
  const color::Argb base = scheme.orRole(Role::surfaceContainer, Role::surface);
  auto& cache = darkTints();
  // The check runs before the lookup, so the map holds at most nine entries: the call after the
  // ninth insertion empties it, even if its own colour was cached, and then stores that colour
  // again.
  if (cache.size() > 8) cache.clear();
  auto it = cache.find(base);
  if (it == cache.end()) it = cache.emplace(base, color::shiftTone(base, 7)).first;
  return GlassColor::fromArgb(it->second);
}

size_t darkGlassTintCacheSize() { return darkTints().size(); }

LiquidGlassStyle LiquidGlassStyle::regular(const color::Scheme& scheme) {
  static const LiquidGlassStyle light = lightRegular();
  if (!scheme.dark) return light;
  // Fields not overwritten below carry over from the light preset, among them blur 2.5, refraction
  // 60 and shadeEnd 0.75. A change to lightRegular() therefore changes the dark look too.
  LiquidGlassStyle s = light;
  s.tint = darkGlassTint(scheme).withAlpha(0.62);
  s.tone = -0.4;
  s.saturation = 2.84;
  s.shade = 0;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::pill(const color::Scheme& scheme) {
  static const LiquidGlassStyle light = lightPill();
  if (!scheme.dark) return light;
  // The halo, rim width and zero blur of the light pill carry over to the dark one.
  LiquidGlassStyle s = light;
  s.tint = darkGlassTint(scheme).withAlpha(0.48);
  s.tone = -0.4;
  s.saturation = 1.925;
  s.rimLight = 0.35;
  s.shade = 0;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::menu(const color::Scheme& scheme) {
  // Refraction 60 and bezel 20 come from the struct's defaults here, so changing those defaults
  // changes menus and alerts.
  LiquidGlassStyle s;
  s.tint =
      scheme.dark
          ? darkGlassTint(scheme).withAlpha(0.63)
          : GlassColor::fromArgb(scheme.orRole(Role::surfaceBright, Role::surface)).withAlpha(0.55);
  s.tone = scheme.dark ? -0.53 : 0;
  s.blur = 12;
  s.saturation = scheme.dark ? 1.75 : 2;
  s.brightness = scheme.dark ? 1.8 : 1.1;
  s.rimLight = 0;
  s.rimWidth = 1.3;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::alert(const color::Scheme& scheme) {
  // An alert is a menu with its blur raised from 12 to 16; any other change to the menu preset
  // reaches it as well.
  return menu(scheme).copyWith(16);
}

LiquidGlassStyle LiquidGlassStyle::lens(const color::Scheme& scheme) {
  LiquidGlassStyle s;
  s.blur = 0;
  // The sign is opposite to that of the other presets, such as 14 in lensContent, so a blend
  // between the two passes through zero refraction.
  s.refraction = -4.3;
  s.bezel = 5.5;
  s.saturation = 1;
  s.brightness = scheme.dark ? 1.33 : 1;
  s.rimLight = scheme.dark ? 0.3 : 0.6;
  s.rimWidth = 1.1;
  s.dispersion = 0.045;
  s.warp = 6.5;
  s.spread = 1.5;
  s.shade = 0.42;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::lensContent(const color::Scheme& scheme) {
  LiquidGlassStyle s;
  s.blur = 0;
  s.refraction = 14;
  s.bezel = 11.2;
  s.saturation = 1;
  s.brightness = scheme.dark ? 1.33 : 1;
  s.rimLight = 0;
  s.rimWidth = 1.3;
  s.warp = 3.6;
  s.spread = 2.5;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::tinted(const color::Scheme& scheme, const GlassColor& c) {
  LiquidGlassStyle s;
  // The alpha is fixed at 0.82 and replaces the one that the given colour carries.
  s.tint = c.withAlpha(0.82);
  s.blur = 2.5;
  s.saturation = 1.2;
  s.brightness = 1;
  s.rimLight = scheme.dark ? 0.14 : 0.2;
  s.rimWidth = 1.2;
  s.sheen = 0.17;
  s.sheenSpread = 1;
  s.sheenHeight = 0.38;
  s.shade = scheme.dark ? 0 : 0.34;
  s.shadeEnd = scheme.dark ? 0.73 : 0.5;
  return s;
}

LiquidGlassStyle LiquidGlassStyle::lerp(const LiquidGlassStyle& a, const LiquidGlassStyle& b,
                                        double t) {
  // Linear in t: blur 2.5 towards 12 at t = 0.5 gives 7.25.
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  LiquidGlassStyle s;
  s.tint = GlassColor::lerp(a.tint, b.tint, t);
  s.tone = mix(a.tone, b.tone);
  s.blur = mix(a.blur, b.blur);
  s.haloWeight = mix(a.haloWeight, b.haloWeight);
  s.haloBlur = mix(a.haloBlur, b.haloBlur);
  s.refraction = mix(a.refraction, b.refraction);
  s.bezel = mix(a.bezel, b.bezel);
  s.saturation = mix(a.saturation, b.saturation);
  s.brightness = mix(a.brightness, b.brightness);
  s.rimLight = mix(a.rimLight, b.rimLight);
  s.rimWidth = mix(a.rimWidth, b.rimWidth);
  s.sheen = mix(a.sheen, b.sheen);
  s.sheenSpread = mix(a.sheenSpread, b.sheenSpread);
  s.sheenHeight = mix(a.sheenHeight, b.sheenHeight);
  s.dispersion = mix(a.dispersion, b.dispersion);
  s.warp = mix(a.warp, b.warp);
  s.spread = mix(a.spread, b.spread);
  s.shade = mix(a.shade, b.shade);
  // An absent end is replaced by that style's shade before mixing. From light regular (0.75) to
  // menu (absent, shade 0), the midpoint is 0.375. Because the result has a value even at t = 0 or
  // 1, it doesn't compare equal to an input whose shadeEnd is absent.
  s.shadeEnd = mix(a.shadeEndOrShade(), b.shadeEndOrShade());
  return s;
}

LiquidGlassStyle LiquidGlassStyle::scale(double t) const {
  // Clamping keeps the weakening between neutral and the full style, so a t of 1.5 returns the
  // style as it is.
  t = std::clamp(t, 0.0, 1.0);
  LiquidGlassStyle s = *this;
  s.tint = tint.withAlpha(tint.a * t);
  s.tone *= t;
  s.blur *= t;
  s.haloWeight *= t;
  s.refraction *= t;
  s.rimLight *= t;
  s.dispersion *= t;
  s.warp *= t;
  s.spread *= t;
  s.shade *= t;
  // Scaled along with shade to keep their ratio; an absent value stays absent and still follows
  // the scaled shade.
  if (s.shadeEnd) *s.shadeEnd *= t;
  // Saturation and brightness are neutral at 1, not 0, so only their distance from 1 shrinks: 2.08
  // at t = 0.5 becomes 1.54. Multiplying them directly would drain and darken the backdrop as the
  // glass fades.
  s.saturation = 1 + (saturation - 1) * t;
  s.brightness = 1 + (brightness - 1) * t;
  return s;
}

bool LiquidGlassStyle::operator==(const LiquidGlassStyle& o) const {
  if (!(tint == o.tint)) return false;
  // Exact comparison without a tolerance. A NaN in any of these numbers makes a style unequal even
  // to itself, so a check for changes would report one each time.
  const bool numbers = same(tone, o.tone) && same(blur, o.blur) && same(haloWeight, o.haloWeight) &&
                       same(haloBlur, o.haloBlur) && same(refraction, o.refraction) &&
                       same(bezel, o.bezel) && same(saturation, o.saturation) &&
                       same(brightness, o.brightness) && same(rimLight, o.rimLight) &&
                       same(rimWidth, o.rimWidth) && same(sheen, o.sheen) &&
                       same(sheenSpread, o.sheenSpread) && same(sheenHeight, o.sheenHeight) &&
                       same(dispersion, o.dispersion) && same(warp, o.warp) &&
                       same(spread, o.spread) && same(shade, o.shade);
  if (!numbers) return false;
  if (shadeEnd.has_value() != o.shadeEnd.has_value()) return false;
  return !shadeEnd || same(*shadeEnd, *o.shadeEnd);
}

size_t LiquidGlassStyle::hash() const {
  size_t seed = 0;
  auto add = [&seed](double v) { seed = qHashMulti(seed, v); };
  // A field hashed here must also take part in operator==, otherwise equal styles could get
  // different hashes.
  for (double v : {tint.r,   tint.g,      tint.b,      tint.a,     tone,       blur,     haloWeight,
                   haloBlur, refraction,  bezel,       saturation, brightness, rimLight, rimWidth,
                   sheen,    sheenSpread, sheenHeight, dispersion, warp,       spread,   shade}) {
    add(v);
  }
  // The presence flag goes in first, so that an absent shadeEnd feeds different input from one
  // that is present and 0.
  add(shadeEnd ? 1.0 : 0.0);
  if (shadeEnd) add(*shadeEnd);
  return seed;
}

std::vector<BoxShadow> menuShadows(const color::Scheme& scheme, double strength) {
  const double f = scheme.dark ? 1.5 : 1.0;
  const GlassColor base = GlassColor::fromArgb(scheme.get(Role::shadow).value_or(0xFF000000));
  // The alpha is 0.118 at full strength on light schemes and 0.177 on dark ones. The offset of 8
  // and blur of 29 also appear in LiquidGlassShadow::reach(), so changing them here means changing
  // the reach there, or the item's bounds no longer match the shadow.
  return {BoxShadow{base.withAlpha(0.118 * f * strength), QPointF(0, 8), 29, 0}};
}

GlassColor glassFillOf(const color::Scheme& scheme) {
  return scheme.dark ? GlassColor::white(0.13) : GlassColor::black(0.13);
}

}  // namespace tw::ui
