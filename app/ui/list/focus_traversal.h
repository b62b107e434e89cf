// FocusTraversal: arrow-key focus by geometry: the nearest focusable target ahead in the
// direction, staying in the current column for up and down and going to the nearest row, then
// its nearest item, for left and right.
#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QQuickItem;

namespace tw::ui {

namespace focus {

enum class Direction { up, right, down, left };

// The candidate's centre lies at or beyond the current rectangle's edge.
bool isAhead(const QRectF& c, const QRectF& r, Direction d);
// The candidate overlaps the current column (vertical moves) or row with positive extent.
bool isInBand(const QRectF& c, const QRectF& r, Direction d);
// The gap in the direction of travel (0 on overlap) and the offset of the centres across it.
double along(const QRectF& c, const QRectF& r, Direction d);
double across(const QRectF& c, const QRectF& r, Direction d);
// The index of the chosen candidate, -1 for none: vertical moves never leave the column.
int nearestInDirection(const QRectF& c, const std::vector<QRectF>& candidates, Direction d);
// Whether a rectangle overlaps a viewport with positive area on both axes.
bool overlaps(const QRectF& r, const QRectF& viewport);
// Where a list's content should stand so that a target (in content coordinates) shows whole at
// the edge it was approached from: its top for up, its bottom for down; `offset` unchanged when
// it already shows whole.
double revealOffset(double offset, double viewport, double top, double bottom, Direction d);
// A remote's half-viewport step when focus cannot move: the new offset, clamped to the list.
double halfPageOffset(double offset, double viewport, double minimum, double maximum, bool down);

}  // namespace focus

class FocusTraversal : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum Direction { Up, Right, Down, Left };
  Q_ENUM(Direction)

  using QObject::QObject;

  // Moves focus from `from` to the nearest focusable item inside `scope` (the window's content
  // when null) in the direction; the target is made the active focus by key. Items scrolled out
  // of an enclosing list's viewport are not candidates. True when focus moved.
  Q_INVOKABLE static bool move(QQuickItem* from, int direction, QQuickItem* scope = nullptr);
  // A page's arrow-key move: the nearest target inside `page` first, then the nearest one
  // outside it in the enclosing focus scopes (never the window's root), so focus leaves a page
  // for the bar or the dock. In remote mode a sideways move without a target in the current row
  // of the page goes straight outside. The target is scrolled into view at the edge it was
  // approached from. True when focus moved.
  Q_INVOKABLE static bool moveFromPage(QQuickItem* from, int direction, QQuickItem* page,
                                       bool remote = false);
  // Scrolls the nearest enclosing list of `from` that can still move that way by half its
  // viewport (animated over `durationMs`, at once for 0); up and down only. True when it moved.
  Q_INVOKABLE static bool scrollHalfPage(QQuickItem* from, int direction, int durationMs);
};

}  // namespace tw::ui
