/*
 * Turns arrow-key presses into focus changes by comparing rectangles in scene coordinates, and
 * scrolls lists by half a viewport. The functions in namespace focus work on rectangles and
 * numbers alone. The item helpers after them walk the QQuickItem tree, gather candidates and pass
 * their scene rectangles to nearestInDirection. Both move functions focus the winner first and
 * then call reveal, which writes contentY on the enclosing vertical lists. scrollHalfPage uses the
 * same extent arithmetic but leaves focus alone, and animates through an object owned by the list.
 */
#include "ui/list/focus_traversal.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

namespace focus {

namespace {
bool vertical(Direction d) { return d == Direction::up || d == Direction::down; }
}  // namespace

// The centre is tested, not the near edge, so a candidate that overlaps the current rectangle a
// little still counts. With c from y 0 to 40 and d down, a row from 30 to 70 has its centre at 50
// and is ahead; one from 10 to 60 has its centre at 35 and is not.
bool isAhead(const QRectF& c, const QRectF& r, Direction d) {
  const QPointF rc = r.center();
  switch (d) {
    case Direction::up:
      return rc.y() <= c.top();
    case Direction::down:
      return rc.y() >= c.bottom();
    case Direction::left:
      return rc.x() <= c.left();
    case Direction::right:
      return rc.x() >= c.right();
  }
  return false;
}

bool isInBand(const QRectF& c, const QRectF& r, Direction d) {
  // The comparisons are strict, so rectangles that merely share an edge are not in band: with c
  // ending at x 100, a candidate starting at 100 is outside the column.
  if (vertical(d)) return r.right() > c.left() && r.left() < c.right();
  return r.bottom() > c.top() && r.top() < c.bottom();
}

double along(const QRectF& c, const QRectF& r, Direction d) {
  double gap = 0;
  switch (d) {
    case Direction::up:
      gap = c.top() - r.bottom();
      break;
    case Direction::down:
      gap = r.top() - c.bottom();
      break;
    case Direction::left:
      gap = c.left() - r.right();
      break;
    case Direction::right:
      gap = r.left() - c.right();
      break;
  }
  // Overlapping candidates would give a negative gap; raising it to 0 makes them tie, and the
  // centre offset decides between them.
  return std::max(gap, 0.0);
}

double across(const QRectF& c, const QRectF& r, Direction d) {
  if (vertical(d)) return std::abs(r.center().x() - c.center().x());
  return std::abs(r.center().y() - c.center().y());
}

// Keeps two winners in one pass: the best candidate in the current row or column, and the best of
// the others. The comparisons are strict, so on a full tie the earlier index stays.
int nearestInDirection(const QRectF& c, const std::vector<QRectF>& candidates, Direction d) {
  int bestBand = -1, bestAny = -1;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    const QRectF& r = candidates[static_cast<size_t>(i)];
    if (!isAhead(c, r, d)) continue;
    if (isInBand(c, r, d)) {
      if (bestBand < 0) {
        bestBand = i;
        continue;
      }
      const QRectF& b = candidates[static_cast<size_t>(bestBand)];
      const double a = along(c, r, d), ab = along(c, b, d);
      // In band the gap comes first and the centre offset only breaks ties: gaps of 8 and 20
      // choose the 8, however far its centre is shifted.
      if (a < ab || (a == ab && across(c, r, d) < across(c, b, d))) bestBand = i;
    } else {
      if (bestAny < 0) {
        bestAny = i;
        continue;
      }
      const QRectF& b = candidates[static_cast<size_t>(bestAny)];
      const double x = across(c, r, d), xb = across(c, b, d);
      // Out of band the order is reversed: the smallest offset across picks the nearest row, then
      // the smallest gap picks the item within it.
      if (x < xb || (x == xb && along(c, r, d) < along(c, b, d))) bestAny = i;
    }
  }
  // A candidate in band wins even when one outside the band is closer.
  if (bestBand >= 0) return bestBand;
  if (vertical(d)) return -1;
  return bestAny;
}

bool overlaps(const QRectF& r, const QRectF& v) {
  return r.right() > v.left() && v.right() > r.left() && r.bottom() > v.top() &&
         v.bottom() > r.top();
}

// A target taller than the viewport can never show whole, so it is aligned by its top for up and
// left, and by its bottom otherwise. Example: offset 100, viewport 400 and a row from 480 to 540
// reached by down give 540 - 400 = 140.
double revealOffset(double offset, double viewport, double top, double bottom, Direction d) {
  if (top >= offset && bottom <= offset + viewport) return offset;
  if (d == Direction::up || d == Direction::left) return top;
  return bottom - viewport;
}

double halfPageOffset(double offset, double viewport, double minimum, double maximum, bool down) {
  const double step = viewport / 2;
  // Content shorter than the viewport can put maximum below minimum, and std::clamp requires
  // ordered bounds; the max pins such a list to its minimum.
  return std::clamp(offset + (down ? step : -step), minimum, std::max(minimum, maximum));
}

}  // namespace focus

namespace {

QRectF sceneRect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Visible inside every enclosing list or flickable.
bool onScreen(const QQuickItem* item) {
  // Partial visibility is enough, but it must hold against each flickable ancestor, horizontal
  // ones included.
  const QRectF r = sceneRect(item);
  for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
    if (!p->inherits("QQuickFlickable")) continue;
    if (!focus::overlaps(r, sceneRect(p))) return false;
  }
  return true;
}

void collect(QQuickItem* item, const QQuickItem* from, std::vector<QQuickItem*>& out) {
  // Returning here prunes the whole subtree. An item that fails the next test is only left out
  // itself; its children are still visited, and so are those of `from`.
  if (!item->isVisible() || !item->isEnabled()) return;
  if (item != from && item->activeFocusOnTab() && item->width() > 0 && item->height() > 0 &&
      onScreen(item))
    out.push_back(item);
  for (QQuickItem* child : item->childItems()) collect(child, from, out);
}

bool inside(const QQuickItem* item, const QQuickItem* ancestor) {
  for (const QQuickItem* p = item; p; p = p->parentItem())
    if (p == ancestor) return true;
  return false;
}

// The search starts at the parent, so the result is never the item itself and repeated calls climb
// strictly outwards.
QQuickItem* enclosingScope(QQuickItem* item) {
  for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (p->isFocusScope()) return p;
  return nullptr;
}

// The chosen item among `items` (by their scene rectangles), or null.
QQuickItem* nearest(const QQuickItem* from, const std::vector<QQuickItem*>& items,
                    focus::Direction d) {
  std::vector<QRectF> rects;
  rects.reserve(items.size());
  // The rectangles keep the order of `items`, so the chosen index is valid for both.
  for (QQuickItem* item : items) rects.push_back(sceneRect(item));
  const int chosen = focus::nearestInDirection(sceneRect(from), rects, d);
  return chosen < 0 ? nullptr : items[static_cast<size_t>(chosen)];
}

struct ListExtent {
  double offset, viewport, minimum, maximum;
};

// Gives the range contentY may take, in content coordinates. With originY 0, margins of 10 above
// and 20 below, content 1000 and height 400, it runs from -10 to 620. originY is included because
// a list's content need not start at 0.
ListExtent extentOf(const QQuickItem* flick) {
  const double originY = flick->property("originY").toDouble();
  const double top = flick->property("topMargin").toDouble();
  const double bottom = flick->property("bottomMargin").toDouble();
  const double content = flick->property("contentHeight").toDouble();
  return {flick->property("contentY").toDouble(), flick->height(), originY - top,
          originY + content + bottom - flick->height()};
}

bool isVerticalList(const QQuickItem* item) {
  if (!item->inherits("QQuickFlickable")) return false;
  // Flickable.HorizontalFlick is 1; every other direction scrolls vertically.
  return item->property("flickableDirection").toInt() != 1;
}

// Lays the focused target bare in each enclosing list, at the edge it was approached from.
void reveal(QQuickItem* target, focus::Direction d) {
  for (QQuickItem* p = target->parentItem(); p; p = p->parentItem()) {
    if (!isVerticalList(p)) continue;
    auto* content = qvariant_cast<QQuickItem*>(p->property("contentItem"));
    if (!content) continue;
    // Mapped anew for each list, because scrolling an inner list has already moved the target
    // within the outer one.
    const QRectF r =
        target->mapRectToItem(content, QRectF(0, 0, target->width(), target->height()));
    const ListExtent e = extentOf(p);
    const double want =
        std::clamp(focus::revealOffset(e.offset, e.viewport, r.top(), r.bottom(), d), e.minimum,
                   std::max(e.minimum, e.maximum));
    if (want != e.offset) p->setProperty("contentY", want);
  }
}

// One half-page scroll of a list on the frame clock; goes when it has arrived or its list has.
class HalfPageScroll : public QObject {
 public:
  // The list is the QObject parent, so destroying it destroys the scroll too. The duration must be
  // positive, since tick divides by it; scrollHalfPage handles other values without creating this
  // object.
  HalfPageScroll(QQuickItem* list, double from, double to, int durationMs)
      : QObject(list),
        list_(list),
        from_(from),
        to_(to),
        durationMs_(durationMs),
        ticker_(uiFrameClock(), [this](std::int64_t us) { tick(us); }) {
    ticker_.start();
  }

 private:
  void tick(std::int64_t us) {
    // The tick value is read as microseconds since the start: 50000 with a duration of 200 ms
    // gives t = 0.25. The cap at 1 keeps a late frame from running past the end.
    const double t = std::min(1.0, static_cast<double>(us) / (durationMs_ * 1000.0));
    if (list_)
      list_->setProperty("contentY", from_ + (to_ - from_) * curves::easeOutCubic().transform(t));
    if (t >= 1) {
      ticker_.stop();
      // Deletion is deferred because this runs inside the callback of ticker_, which is a member
      // of this object.
      deleteLater();
    }
  }

  QPointer<QQuickItem> list_;
  double from_, to_;
  int durationMs_;
  // Declared last, so it is constructed after the values its callback reads and destroyed before
  // them.
  Ticker ticker_;
};

}  // namespace

bool FocusTraversal::moveFromPage(QQuickItem* from, int direction, QQuickItem* page, bool remote) {
  // The range check guards the cast below, which relies on the QML enum and focus::Direction
  // listing their values in the same order.
  if (!from || !page || direction < Up || direction > Left) return false;
  const auto d = static_cast<focus::Direction>(direction);
  const bool sideways = d == focus::Direction::left || d == focus::Direction::right;
  std::vector<QQuickItem*> mine;
  collect(page, from, mine);
  // Remote mode: a sideways press with nothing in the current row leaves the page at once.
  bool tryInside = true;
  if (sideways && remote) {
    const QRectF c = sceneRect(from);
    // Asks only whether the row holds a target. If it does, nearest returns one from that row,
    // since candidates in band win.
    tryInside = std::any_of(mine.begin(), mine.end(), [&](QQuickItem* item) {
      const QRectF r = sceneRect(item);
      return focus::isAhead(c, r, d) && focus::isInBand(c, r, d);
    });
  }
  if (tryInside) {
    if (QQuickItem* target = nearest(from, mine, d)) {
      target->forceActiveFocus(Qt::TabFocusReason);
      reveal(target, d);
      return true;
    }
  }
  QQuickItem* root = page->window() ? page->window()->contentItem() : nullptr;
  // Each round widens the search to the next scope out and stops at the first one that yields a
  // target. Without a window root is null, and the loop ends when no scope is left.
  for (QQuickItem* scope = enclosingScope(page); scope && scope != root;
       scope = enclosingScope(scope)) {
    std::vector<QQuickItem*> all, outside;
    collect(scope, from, all);
    for (QQuickItem* item : all)
      if (!inside(item, page) && !inside(page, item)) outside.push_back(item);
    if (QQuickItem* target = nearest(from, outside, d)) {
      target->forceActiveFocus(Qt::TabFocusReason);
      reveal(target, d);
      return true;
    }
  }
  return false;
}

bool FocusTraversal::scrollHalfPage(QQuickItem* from, int direction, int durationMs) {
  if (!from || (direction != Up && direction != Down)) return false;
  const bool down = direction == Down;
  for (QQuickItem* p = from->parentItem(); p; p = p->parentItem()) {
    if (!isVerticalList(p)) continue;
    const ListExtent e = extentOf(p);
    const double target = focus::halfPageOffset(e.offset, e.viewport, e.minimum, e.maximum, down);
    // A list already at its end clamps to its present offset, so the walk goes on to the next list
    // outwards.
    if (std::abs(target - e.offset) < 0.5) continue;  // this one cannot move that way
    for (QObject* child : p->children())
      if (auto* running = dynamic_cast<HalfPageScroll*>(child)) delete running;
    if (durationMs <= 0) {
      p->setProperty("contentY", target);
    } else {
      new HalfPageScroll(p, e.offset, target, durationMs);
    }
    return true;
  }
  return false;
}

bool FocusTraversal::move(QQuickItem* from, int direction, QQuickItem* scope) {
  if (!from || direction < Up || direction > Left) return false;
  // An item that is in no window has no default scope, and the call then reports that nothing
  // moved.
  if (!scope) scope = from->window() ? from->window()->contentItem() : nullptr;
  if (!scope) return false;
  std::vector<QQuickItem*> items;
  collect(scope, from, items);
  const auto d = static_cast<focus::Direction>(direction);
  QQuickItem* target = nearest(from, items, d);
  if (!target) return false;
  target->forceActiveFocus(Qt::TabFocusReason);
  reveal(target, d);
  return true;
}

}  // namespace tw::ui

#include "moc_focus_traversal.cpp"
