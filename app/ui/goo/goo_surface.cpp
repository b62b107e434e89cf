/*
 * Collects the panes registered below it and paints them as one merged shape, on a canvas or
 * through a glass pane. Panes report changes through paneChanged, which schedules work; the
 * rectangles are read afresh in currentPills when painting or polishing happens. paintShape draws
 * the shadows and the flat fill, while updatePolish hands the same outline to the glass. Both go
 * through one outline cache, so equal pills and joints are computed once.
 */
#include "ui/goo/goo_surface.h"

#include <QPainter>
#include <QPointerEvent>
#include <algorithm>
#include <cmath>

#include "ui/glass/liquid_glass_pane.h"
#include "ui/goo/goo_pane.h"
#include "ui/goo/outset_canvas.h"
#include "ui/layout/theme_scope.h"

namespace tw::ui {

namespace {

constexpr double kGooCanvasOutset = 48;

bool paints(const QQuickItem* pane) {
  return pane->isVisible() && pane->width() > 0 && pane->height() > 0;
}

}  // namespace

GooSurface::GooSurface(QQuickItem* parent)
    : QQuickItem(parent), glassPreset_(LiquidGlassPane::Pill) {
  setFiltersChildMouseEvents(true);
  // The setters and the pane callbacks use the canvas without a null test, so it is made here.
  canvas_ = new OutsetCanvas(this, kGooCanvasOutset, [this](QPainter& p) { paintShape(p); });
}

GooSurface::~GooSurface() {
  // The panes below are told before this object is half gone.
  for (GooPane* pane : panes_) pane->forget();
}

void GooSurface::setFill(const QColor& c) {
  if (c == fill_) return;
  fill_ = c;
  canvas_->update();
  emit lookChanged();
}

void GooSurface::setShadowList(const QList<OutlineShadow>& list) {
  std::vector<OutlineShadow> shadows(list.begin(), list.end());
  if (shadows == shadows_) return;
  shadows_ = std::move(shadows);
  // The canvas must reach past the item far enough for the shadows: a spread of 40 gives 56, while
  // a spread of 20 stays at the minimum of 48.
  canvas_->setOutset(std::max(kGooCanvasOutset, shadowSpread(shadows_) + 16));
  canvas_->update();
  emit lookChanged();
}

void GooSurface::setGlass(bool glass) {
  if (glass == glass_) return;
  glass_ = glass;
  if (glass_ && !glassPane_) {
    glassPane_ = new LiquidGlassPane(this);
    glassPane_->setPreset(glassPreset_);
    glassPane_->setHasGlow(true);
    glassPane_->setZ(-1);  // over the shadows, under every pill's content
    // A pane made here has no scopes yet: read its theme now, on this thread, so its first paint
    // (on the render thread) does not make them.
    Theme::of(glassPane_);
  }
  // Hidden in both directions: when glass is turned on, updatePolish shows the pane again once it
  // has an outline and a size; when turned off, it stays hidden.
  if (glassPane_) glassPane_->setVisible(false);
  polish();
  canvas_->update();
  emit lookChanged();
}

void GooSurface::setGlassPreset(int preset) {
  if (preset == glassPreset_) return;
  glassPreset_ = preset;
  if (glassPane_) glassPane_->setPreset(preset);
  emit lookChanged();
}

void GooSurface::paneChanged() {
  canvas_->update();
  if (glass_) polish();
  recount();
}

// Runs after each pane change but signals only when the number of painting panes differs, so mere
// movement does not wake bindings on paneCount.
void GooSurface::recount() {
  const auto count =
      std::count_if(panes_.begin(), panes_.end(), [](GooPane* p) { return paints(p); });
  if (count == paneCount_) return;
  paneCount_ = static_cast<int>(count);
  emit panesChanged();
}

// Fits the glass pane to the pills' common bounds and moves the outline, pills and glow into its
// coordinates. With pills starting at x 100 and 144, the pane sits at 100 and the second pill
// starts at 44 within it.
void GooSurface::updatePolish() {
  if (!glass_ || !glassPane_) return;
  const std::vector<GooPill> rows = currentPills();
  if (rows.empty()) {
    glassPane_->setVisible(false);
    return;
  }
  std::vector<QRectF> rects;
  QRectF bounds;
  const GooPill* lead = &rows.front();
  for (const GooPill& p : rows) {
    rects.push_back(p.rect);
    bounds = bounds.united(p.rect);
    if (p.lift > lead->lift) lead = &p;
  }
  const std::vector<double> joints = gooJoints(rows);
  const QPointF origin = bounds.topLeft();
  LiquidGlassGoo goo;
  // translated makes a copy, so the cached path stays in surface coordinates for paintShape.
  goo.outline = cache_.outline(rects, joints).translated(-origin);
  for (const QRectF& r : rects) goo.pills.push_back(r.translated(-origin));
  goo.joints = joints;
  // The last pointer position is kept after a release, so the glow stays there as long as that
  // point lies in the lead pill.
  const QPointF glow = pointer_ && lead->rect.contains(*pointer_) ? *pointer_ : lead->rect.center();
  glassPane_->setPosition(origin);
  glassPane_->setSize(bounds.size());
  glassPane_->setGoo(std::move(goo));
  glassPane_->setGlowCenter(glow - origin);
  // Half the diagonal of a square as high as the pill: a height of 40 gives about 28.3.
  glassPane_->setGlowRadius(lead->rect.height() / std::sqrt(2.0));
  // Without a press the strength is 0; a lift of 0.5 gives 0.08.
  glassPane_->setGlowStrength(0.16 * lead->lift);
  glassPane_->setGlowEdge(0);
  glassPane_->setVisible(true);
}

// The search starts at the parent, so a surface asking about itself finds only one further out. A
// null item gives null.
GooSurface* GooSurface::of(const QQuickItem* item) {
  for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (auto* s = qobject_cast<GooSurface*>(p)) return s;
  return nullptr;
}

void GooSurface::add(GooPane* pane) {
  // A second entry would paint the pill twice and count it twice.
  if (std::find(panes_.begin(), panes_.end(), pane) != panes_.end()) return;
  panes_.push_back(pane);
  canvas_->update();
  recount();
}

void GooSurface::remove(GooPane* pane) {
  // The pane may be in its destructor, so it is erased before recount walks the list.
  std::erase(panes_, pane);
  canvas_->update();
  recount();
}

std::vector<GooPill> GooSurface::currentPills() const {
  std::vector<GooPill> pills;
  for (GooPane* pane : panes_) {
    if (!paints(pane)) continue;
    // The mapping includes every press deformation between the pane and the surface.
    pills.push_back({pane->lift(), pane->mapRectToItem(this, pane->boundingRect())});
  }
  return gooRows(std::move(pills));
}

void GooSurface::paintShape(QPainter& painter) {
  const std::vector<GooPill> rows = currentPills();
  if (rows.empty()) return;
  std::vector<QRectF> rects;
  QRectF bounds;
  for (const GooPill& p : rows) {
    rects.push_back(p.rect);
    bounds = bounds.united(p.rect);
  }
  const QPainterPath& outline = cache_.outline(rects, gooJoints(rows));
  paintOutlineShadows(painter, outline, bounds, shadows_);
  // With glass on, only the shadows are painted here, as the body comes from the glass pane.
  if (!glass_) painter.fillPath(outline, fill_);
}

// Only watches: returning false lets the event go on to the child. The four accepted types are all
// pointer events, which makes the cast below valid.
bool GooSurface::childMouseEventFilter(QQuickItem*, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::TouchBegin ||
      type == QEvent::TouchUpdate) {
    auto* pointer = static_cast<QPointerEvent*>(event);
    if (!pointer->points().isEmpty()) {
      // Mapped to the surface's coordinates, the same ones the pill rectangles use, so that the
      // two can be compared.
      pointer_ = mapFromScene(pointer->points().first().scenePosition());
      if (glass_) polish();
    }
  }
  return false;
}

}  // namespace tw::ui

#include "moc_goo_surface.cpp"
