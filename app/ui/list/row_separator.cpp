/*
 * Lays out a row's line during polish, paints it through a child item and checks its pixel
 * alignment after frames are shown. Property setters lead to relayout(), directly or through
 * resolveHighlight() when the highlight may change, and updatePolish() then computes the line. A
 * row's line also depends on the highlight of the row below, so a highlight change lays out the
 * row above as well. One PixelRealignment per window calls realign() on its registered rows and
 * asks for more frames until they settle.
 */
#include "ui/list/row_separator.h"

#include <QQmlEngine>
#include <algorithm>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSet>
#include <cmath>
#include <limits>

#include "ui/kit/direct_child.h"
#include "ui/list/focus_moved_by_key.h"

namespace tw::ui {

// The painted part: a plain rectangle above the row's content.
class RowSeparatorLine : public QQuickItem {
 public:
  // Without ItemHasContents Qt never asks for a paint node. The large z keeps the line above the
  // row's other children.
  explicit RowSeparatorLine(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setZ(1e6);
  }
  // Values are only stored here; Qt calls updatePaintNode while the GUI thread is blocked, so they
  // need no lock.
  void show(const QRectF& rect, const QColor& color, bool shown) {
    rect_ = rect;
    color_ = color;
    shown_ = shown;
    update();
  }

 protected:
  // Qt passes in the node returned last time. When no line shows it must be deleted here, and the
  // null result makes the next visible line start with a new node.
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    if (!shown_ || rect_.isEmpty()) {
      delete old;
      return nullptr;
    }
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (!node) node = window()->createRectangleNode();
    node->setRect(rect_);
    node->setColor(color_);
    return node;
  }

 private:
  QRectF rect_;
  QColor color_;
  bool shown_ = false;
};

namespace {

// The separators of one window, checked after every frame it shows; the window keeps it as its
// child, so it goes with the window.
class PixelRealignment final : public QObject {
 public:
  static PixelRealignment* find(QQuickWindow* window) {
    return directChild<PixelRealignment>(window);
  }
  static PixelRealignment& of(QQuickWindow* window) {
    if (PixelRealignment* watcher = find(window)) return *watcher;
    return *new PixelRealignment(window);
  }
  // The window is listened to only while rows are registered: the first row connects, and removing
  // the last disconnects. The connection is queued because frameSwapped can come from the render
  // thread, while the check reads items of the GUI thread.
  void watch(RowSeparator* row) {
    if (rows_.isEmpty())
      connect(
          window_, &QQuickWindow::frameSwapped, this, [this] { check(); }, Qt::QueuedConnection);
    rows_.insert(row);
  }
  void unwatch(RowSeparator* row) {
    if (!rows_.remove(row) || !rows_.isEmpty()) return;
    disconnect(window_, nullptr, this, nullptr);
  }

 private:
  explicit PixelRealignment(QQuickWindow* window) : QObject(window), window_(window) {}

  void check() {
    bool again = false;
    const auto rows = rows_;  // a repaint may add or drop rows
    // realign() stands first so that it runs for each row; the other way round, || would skip the
    // rows after the first one that wants another frame.
    for (RowSeparator* row : rows) again = row->realign() || again;
    if (again) window_->update();
  }

  QQuickWindow* window_;
  QSet<RowSeparator*> rows_;
};

constexpr int kNeighbourDepth = 32;

}  // namespace

RowSeparator::RowSeparator(QQuickItem* parent) : QQuickItem(parent) {
  line_ = new RowSeparatorLine(this);
}

// The watcher holds plain pointers, so the row must leave its set before it is gone.
RowSeparator::~RowSeparator() { unwatch(); }

void RowSeparator::setSeparated(bool s) {
  if (separated_ == s) return;
  separated_ = s;
  emit separatedChanged();
  relayout();
}

// This and the next three setters share stateChanged and feed one combined highlight; the line is
// laid out again only if that result flips.
void RowSeparator::setEmphasized(bool e) {
  if (emphasized_ == e) return;
  emphasized_ = e;
  emit stateChanged();
  resolveHighlight();
}

void RowSeparator::setPressed(bool p) {
  if (pressed_ == p) return;
  pressed_ = p;
  emit stateChanged();
  resolveHighlight();
}

void RowSeparator::setFocused(bool f) {
  if (focused_ == f) return;
  focused_ = f;
  emit stateChanged();
  resolveHighlight();
}

void RowSeparator::setRemote(bool r) {
  if (remote_ == r) return;
  remote_ = r;
  emit stateChanged();
  resolveHighlight();
}

void RowSeparator::setStartMarker(QQuickItem* marker) {
  if (marker_ == marker) return;
  // A replaced marker would otherwise go on triggering layouts of this row.
  if (marker_) disconnect(marker_, nullptr, this, nullptr);
  marker_ = marker;
  if (marker_) {
    connect(marker_, &QQuickItem::xChanged, this, &RowSeparator::relayout);
    connect(marker_, &QQuickItem::widthChanged, this, &RowSeparator::relayout);
  }
  emit startMarkerChanged();
  relayout();
}

void RowSeparator::setEndIndent(double e) {
  if (endIndent_ == e) return;
  endIndent_ = e;
  emit lookChanged();
  relayout();
}

void RowSeparator::setColor(const QColor& c) {
  if (color_ == c) return;
  color_ = c;
  emit lookChanged();
  relayout();
}

void RowSeparator::setMirrored(bool m) {
  if (mirrored_ == m) return;
  mirrored_ = m;
  emit lookChanged();
  relayout();
}

void RowSeparator::resolveHighlight() {
  const bool h = hairline::highlighted(emphasized_, pressed_, focused_, remote_,
                                       keyFlag_ && keyFlag_->moved());
  if (h == highlighted_) return;
  highlighted_ = h;
  emit highlightedChanged();
  relayout();
  // The row above hides its line while this one is highlighted, and it reads highlighted_, which
  // is already updated here.
  if (RowSeparator* previous = neighbour(false)) previous->relayout();
}

// Before completion nothing is scheduled, as componentComplete() asks for the first layout itself.
// Several changes before the next polish end in one updatePolish().
void RowSeparator::relayout() {
  if (isComponentComplete()) polish();
}

void RowSeparator::componentComplete() {
  QQuickItem::componentComplete();
  keyFlag_ = FocusMovedByKey::of(qmlEngine(this));
  if (keyFlag_)
    connect(keyFlag_, &FocusMovedByKey::movedChanged, this, &RowSeparator::resolveHighlight);
  line_->setSize(size());
  relayout();
}

void RowSeparator::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  line_->setSize(next.size());
  relayout();
  // A highlighted row that moves takes the line above it along.
  if (highlighted_)
    if (RowSeparator* previous = neighbour(false)) previous->relayout();
}

void RowSeparator::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) {
    // The old window is known only from watched_, so the row leaves its watcher before watch()
    // overwrites that.
    unwatch();
    if (data.window) watch(data.window);
  }
}

double RowSeparator::devicePixelRatio() const {
  return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

std::optional<double> RowSeparator::currentOverhang() const {
  if (!window()) return std::nullopt;
  return hairline::overhangOf(mapToScene(QPointF(0, height())).y(), devicePixelRatio());
}

// With row A above row B, pressing B so that it becomes highlighted hides both B's own line and
// A's, since A finds B as its next neighbour.
void RowSeparator::updatePolish() {
  const RowSeparator* next = neighbour(true);
  const bool shown = separated_ && !highlighted_ && !(next && next->highlighted()) && width() > 0;
  QRectF rect;
  std::optional<double> overhang;
  if (shown) {
    std::optional<double> left, right;
    if (marker_ && marker_->width() > 0) {
      // The marker may lie deeper inside the row, so its edges are mapped to row coordinates; the
      // height is zero because just left and right are used.
      const QRectF m = marker_->mapRectToItem(this, QRectF(0, 0, marker_->width(), 0));
      left = m.left();
      right = m.right();
    }
    const auto span = hairline::spanOf(width(), left, right, mirrored_, endIndent_);
    overhang = currentOverhang().value_or(0);
    const auto v = hairline::lineOf(height(), *overhang, devicePixelRatio());
    rect = QRectF(QPointF(span.from, v.top), QPointF(span.to, v.bottom));
  }
  // Told of each layout, with an empty overhang when no line is drawn.
  realign_.painted(overhang);
  line_->show(rect, color_, shown);
  // A change of colour alone reaches the painted line above but emits nothing, as neither property
  // moved.
  if (shown != lineShown_ || rect != lineRect_) {
    lineShown_ = shown;
    lineRect_ = rect;
    emit lineChanged();
  }
}

// After a repaint the answer is also true, so the newly laid out line is checked once more after
// its frame.
bool RowSeparator::realign() {
  switch (realign_.check(currentOverhang())) {
    case hairline::Realign::Step::idle:
      return false;
    case hairline::Realign::Step::checkAgain:
      return true;
    case hairline::Realign::Step::repaint:
      polish();
      return true;
  }
  return false;
}

namespace {

// The first separator inside an item, top-most first.
RowSeparator* separatorIn(QQuickItem* item, int depth) {
  if (auto* separator = qobject_cast<RowSeparator*>(item)) return separator;
  if (depth <= 0) return nullptr;
  QList<QQuickItem*> children = item->childItems();
  // Sorts a copy of the child list; children with equal y keep their order.
  std::stable_sort(children.begin(), children.end(),
                   [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  for (QQuickItem* child : children) {
    if (!child->isVisible()) continue;
    if (RowSeparator* found = separatorIn(child, depth - 1)) return found;
  }
  return nullptr;
}

}  // namespace

RowSeparator* RowSeparator::neighbour(bool forward) const {
  // Containers do not keep their children in layout order (list views), so the neighbour is the
  // nearest sibling below (or above) that holds a row, at the nearest level that has one.
  const QQuickItem* node = this;
  for (int up = 0; up < kNeighbourDepth && node; ++up) {
    QQuickItem* parent = node->parentItem();
    if (!parent) return nullptr;
    const QList<QQuickItem*> siblings = parent->childItems();
    double beyond = node->y();
    // Tries up to four siblings per level, nearest first. From y 100 with siblings at 150 (a
    // header without a separator) and 200 (a row), the first try takes 150 and finds nothing,
    // beyond becomes 150, and the second finds the row at 200.
    for (int tries = 0; tries < 4 && siblings.size() > 1; ++tries) {
      QQuickItem* best = nullptr;
      for (QQuickItem* s : siblings) {
        if (s == node || !s->isVisible()) continue;
        if (forward ? s->y() <= beyond : s->y() >= beyond) continue;
        if (!best || (forward ? s->y() < best->y() : s->y() > best->y())) best = s;
      }
      if (!best) break;
      if (RowSeparator* found = separatorIn(best, kNeighbourDepth)) return found;
      beyond = best->y();
    }
    // No row at this level: the search goes on among the parent's siblings, for instance from the
    // last row of one group to the next group.
    node = parent;
  }
  return nullptr;
}

void RowSeparator::watch(QQuickWindow* window) {
  watched_ = window;
  PixelRealignment::of(window).watch(this);
}

void RowSeparator::unwatch() {
  // Uses find() rather than of(), so leaving a window never creates a watcher.
  if (PixelRealignment* watcher = PixelRealignment::find(watched_)) watcher->unwatch(this);
  watched_ = nullptr;
}

}  // namespace tw::ui

#include "moc_row_separator.cpp"
