/*
 * Plain arithmetic behind the scrollbar, the hint pill and lists that follow their end. The
 * functions keep no state: callers pass in offsets and extents and get a position, rate or opacity
 * back. Out-of-range input is mostly clamped, so overscrolling cannot push the thumb off its
 * track.
 */
#include "ui/scroll/scroll_rules.h"

#include <algorithm>
#include <cmath>

namespace tw::ui::scroll {

bool isTouchPlatform(const QString& platform) {
  return platform == QLatin1String("android") || platform == QLatin1String("ios") ||
         platform == QLatin1String("fuchsia");
}

double scrubRateFor(double cross, bool touch) {
  if (!touch) return 1;
  static constexpr double kRates[] = {1.0, 0.5, 0.25, 0.125};
  // A cross distance of 100 gives step 2 and the rate 0.25; from 144 on the rate stays at 0.125.
  const int step = std::clamp(static_cast<int>(std::floor(std::abs(cross) / 48)), 0, 3);
  return kRates[step];
}

double thumbCentre(const Track& t) {
  const double vertical = t.insetTop + t.insetBottom;
  double f = t.max - t.min > 0 ? std::clamp((t.pixels - t.min) / (t.max - t.min), 0.0, 1.0) : 0;
  const double content = t.max + t.viewport - vertical;
  const double ratio = content > 0 ? std::clamp((t.viewport - vertical) / content, 0.0, 1.0) : 1;
  const double track = t.height - vertical;
  // The track is the last bound, so one shorter than kMinThumb is filled by the thumb. Without
  // insets, a height and viewport of 600 and offsets 0..1800 give a ratio of 0.25 and a thumb of
  // 150; at offset 900 its centre is 300.
  const double thumb = std::clamp(std::max(ratio * track, kMinThumb), 0.0, std::max(track, 0.0));
  if (t.reversed) f = 1 - f;
  return t.insetTop + f * (track - thumb) + thumb / 2;
}

double pillCentre(double c, double pillHeight, double height, double bottomInset) {
  const double p = pillHeight / 2;
  const double low = std::max(height - bottomInset - 8, 0.0);
  // The inner max keeps the clamp's bounds in order when the view is too short for the pill.
  return std::clamp(c, p, std::max(p, low - p));
}

double thumbThickness(double e) { return 6 + 4 * std::clamp(e, 0.0, 1.0); }

double thumbAlpha(bool dark, double e, double presence) {
  const double rest = dark ? 0.35 : 0.25;
  const double full = dark ? 0.65 : 0.5;
  return (rest + (full - rest) * std::clamp(e, 0.0, 1.0)) * std::clamp(presence, 0.0, 1.0);
}

bool isAtEnd(double pixels, double maxExtent) { return pixels >= maxExtent - 1e-10; }

double followedPixels(bool following, double oldPixels, double oldMax, double newMax) {
  // Tested against the old maximum, since growth has already moved the new one away from the
  // offset.
  if (following && isAtEnd(oldPixels, oldMax)) return newMax;
  return oldPixels;
}

std::optional<double> halfViewportStep(double pixels, double viewport, double min, double max,
                                       bool forward) {
  if (forward ? pixels >= max : pixels <= min) return std::nullopt;
  const double d = viewport / 2 * (forward ? 1 : -1);
  return std::clamp(pixels + d, min, max);
}

}  // namespace tw::ui::scroll

namespace tw::ui {

QString ScrollRules::rateText(double rate) {
  if (!(rate > 0) || rate >= 1) return {};
  return QStringLiteral("\u00d71/%1").arg(std::lround(1 / rate));
}

}  // namespace tw::ui

#include "moc_scroll_rules.cpp"
