/*
 * Computes each frame of the popup morph purely from the rectangles and the elapsed seconds; the
 * only state is springs built once on first use. Opening blends anchor into card by a spring that
 * may pass 1, hence the clamps on sizes and opacities. Closing starts from the opening frozen
 * where it was interrupted, or from the full card, and blends back to the anchor.
 */
#include "ui/popup/popup_morph_geometry.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/curve.h"
#include "ui/motion/lerp.h"
#include "ui/motion/spring_simulation.h"
#include "ui/motion/springs.h"

namespace tw::ui {

namespace {

QPointF lerpPoint(QPointF a, QPointF b, double t) {
  return QPointF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t));
}

// Zero gives 0, so a card level with its anchor gets no sideways push along y.
double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

QRectF centred(QPointF c, double w, double h) { return QRectF(c.x() - w / 2, c.y() - h / 2, w, h); }

const SpringSimulation& openSpring() {
  static const SpringSimulation s =
      *SpringSimulation::make(SpringDescription{1, 400, 30.16}, 0, 1, 0);
  return s;
}

const SpringSimulation& cornerSpring() {
  static const SpringSimulation s = *SpringSimulation::make(SpringDescription{1, 324, 27}, 1, 0, 0);
  return s;
}

const SpringSimulation& dropletSimulation() {
  static const SpringSimulation s = *SpringSimulation::make(dropletSpring(), 0, 1, 0);
  return s;
}

}  // namespace

double morphBump(double t, double p, double k) {
  // A negative base with a fractional k would make pow give NaN.
  if (t <= 0) return 0;
  const double u = t / p;
  return std::pow(u, k) * std::exp((1 - u) * k);
}

MorphOpening morphOpeningOf(const QRectF& card, const QRectF& anchor, double t, bool hasSource) {
  const double W = card.width(), H = card.height();
  const double a = openSpring().x(t);
  const double shorter = std::min(anchor.width(), anchor.height());
  // The drop starts as a circle of 0.41 times the anchor's shorter side. For a 40 by 40 anchor and
  // a card 200 wide, the scale starts at 0.082, giving a 16.4 square with radius 8.2.
  const double c = lerp(W > 0 ? 0.41 * shorter / W : 1, 1, a);
  const double e = lerp(W, H, a);
  const double dy = card.center().y() - anchor.center().y();
  // An extra swing towards the card's side, peaking 0.098 s in. With dy = 100 it reaches 23 + 12.4
  // = 35.4.
  double g = 0;
  if (hasSource)
    g = sign(dy) * (std::min(std::abs(dy) / 30, 1.0) * 23 + std::abs(dy) * 0.124) *
        morphBump(t, 0.098, 3.3);
  MorphOpening o;
  o.progress = a;
  const QPointF centre = lerpPoint(anchor.center(), card.center(), a) + QPointF(0, g);
  o.frame = centred(centre, std::max(0.0, W * c), std::max(0.0, e * c));
  // The corners wait 0.07 s, staying round until then, and afterwards settle towards a radius of
  // 24.
  const double m = cornerSpring().x(std::max(t - 0.07, 0.0));
  if (hasSource) {
    const double k = lerp(1, 0.25, a);
    // Keeps the centre of the quarter-size snapshot away from the card's edges: a 40 by 40 anchor
    // gives 5 + 36 = 41. A card of 82 or less on either side leaves no such room, and the goal
    // stays its centre.
    const double inset = std::max(anchor.width(), anchor.height()) * 0.25 / 2 + 28 + 8;
    const QRectF target = card.adjusted(inset, inset, -inset, -inset);
    const QPointF aim = lerpPoint(anchor.center(), card.center(), 0.25);
    QPointF goal = card.center();
    if (target.left() < target.right() && target.top() < target.bottom())
      goal = QPointF(std::clamp(aim.x(), target.left(), target.right()),
                     std::clamp(aim.y(), target.top(), target.bottom()));
    o.source =
        centred(lerpPoint(anchor.center(), goal, a), anchor.width() * k, anchor.height() * k);
  }
  o.radius = std::max(0.0, std::min(e / 2, W * 0.48 * m + 24) * c);
  return o;
}

double morphContentBlur(double progress, double seconds) {
  // Without the clamp a progress past 1 would bring blur back, since the difference is squared.
  const double c = std::clamp(progress, 0.0, 1.0);
  const double a = (1 - c) * 4;
  const double b = 1.9 * morphBump(seconds, 0.069, 2.1);
  return std::sqrt(a * a + b * b);
}

MorphShrink morphShrinkAt(double p) {
  const double e = curves::easeOut().transform(p);
  return MorphShrink{1 + (0.8 - 1) * e, 1 - e};
}

MorphReturn morphReturnAt(const QRectF& card, const QRectF& anchor,
                          const std::optional<MorphOpening>& frozen, double x) {
  // With nothing frozen, the closing starts from the whole card, with the snapshot at a quarter of
  // its size and a quarter of the way from the anchor.
  const QRectF F = frozen ? frozen->frame : card;
  const double R0 = frozen ? frozen->radius : 24;
  const QRectF S0 = frozen && frozen->source
                        ? *frozen->source
                        : centred(lerpPoint(anchor.center(), F.center(), 0.25),
                                  anchor.width() * 0.25, anchor.height() * 0.25);
  // Stays 0 until 0.4 s and reaches 1 at 0.5 s, which forces D to exactly 1 and the swings to 0,
  // so the drop lands on the anchor wherever the spring is.
  const double late = curves::easeIn().transform(std::clamp((x - 0.4) / 0.1, 0.0, 1.0));
  const double d = dropletSimulation().x(x);
  const double D = (d - 1) * (1 - late) + 1;
  const double dy = F.center().y() - anchor.center().y();
  const double s = sign(dy);
  const double h = std::min(std::abs(dy) * 0.21, 22.0);
  const double l = morphBump(x, 0.072, 2.4);
  const double q = std::min(std::abs(dy) * 0.25, 19.0);
  const double m = morphBump(x, 0.176, 4.9);
  const double o = std::max(F.width(), F.height());
  const double shorter = std::min(anchor.width(), anchor.height());
  // Divides by the longer side of the frame, while the height blends towards the width, so the
  // card ends as a small circle.
  const double u = lerp(1, o > 0 ? 0.41 * shorter / o : 1, D);
  MorphReturn r;
  r.frame =
      centred(lerpPoint(F.center(), anchor.center(), D) + QPointF(0, h * l * s * (1 - late)),
              std::max(0.0, F.width() * u), std::max(0.0, lerp(F.height(), F.width(), D) * u));
  r.radius = std::max(0.0, lerp(R0, F.width() / 2, D) * u);
  r.drop = centred(lerpPoint(S0.center(), anchor.center(), D) - QPointF(0, s * q * m * (1 - late)),
                   lerp(S0.width(), anchor.width(), D), lerp(S0.height(), anchor.height(), D));
  // A menu closed half open starts its fade from the opacity it had reached, and the content is
  // gone after 0.1 s.
  const double L0 = frozen ? std::clamp(frozen->progress, 0.0, 1.0) : 1;
  const double fade = curves::easeOut().transform(std::clamp(x / 0.1, 0.0, 1.0));
  r.contentOpacity = L0 * (1 - fade);
  const double tail =
      Curve::interval(0.6, 0.9, curves::easeInOut()).transform(x / kMorphDismissSeconds);
  // The neck widens to 28 within 0.05 s, holds until 0.3 s and is gone by 0.45 s.
  r.merge = std::min(x / 0.05, 1.0) * 28 * (1 - tail);
  r.sourceMix = std::clamp(D, 0.0, 1.0);
  r.shadowOpacity = std::clamp(1 - D, 0.0, 1.0);
  r.dropOpacity = lerp(0.2, 1, curves::ease().transform(std::clamp(x / 0.47, 0.0, 1.0)));
  return r;
}

}  // namespace tw::ui
