// Focus-ring probes on window grabs: whether a ring of one colour now runs along every side of a
// control, where an earlier grab had none.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <cstdlib>
#include <string>

namespace tw::test {

// Close enough to `want` for the core of an anti-aliased two-pixel stroke.
inline bool nearColour(QColor got, QColor want, int tolerance = 60) {
  return std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
             std::abs(got.blue() - want.blue()) <=
         tolerance;
}

// The sides of `item` on which no ring shows: "" when on each side some pixel of the line across
// the middle of that side, from `outside` pixels beyond the edge to `inside` pixels within it,
// is `colour` in `now` and was not in `before`. Otherwise the missing sides, as "top left ...".
inline std::string ringMissing(const QImage& before, const QImage& now, const QQuickItem* item,
                               QColor colour, int outside = 5, int inside = 7) {
  const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const int cx = qRound(r.center().x());
  const int cy = qRound(r.center().y());
  struct Side {
    const char* name;
    int x, y, dx, dy;  // the edge pixel at the middle, and the inward step
  };
  const Side sides[] = {{"top", cx, qRound(r.top()), 0, 1},
                        {"bottom", cx, qRound(r.bottom()) - 1, 0, -1},
                        {"left", qRound(r.left()), cy, 1, 0},
                        {"right", qRound(r.right()) - 1, cy, -1, 0}};
  std::string missing;
  for (const Side& s : sides) {
    bool found = false;
    for (int step = -outside; step <= inside && !found; ++step) {
      const int x = s.x + step * s.dx;
      const int y = s.y + step * s.dy;
      if (!now.valid(x, y) || !before.valid(x, y)) continue;
      found =
          nearColour(now.pixelColor(x, y), colour) && !nearColour(before.pixelColor(x, y), colour);
    }
    if (!found) missing += std::string(missing.empty() ? "" : " ") + s.name;
  }
  return missing;
}

}  // namespace tw::test
