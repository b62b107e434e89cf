/*
 * Passes mouse, touch and hover input to a DockMotion and paints the state that it reports.
 * Handlers convert positions to the bar's unswollen frame and name each pointer by an id; the
 * motion calls back on changes, which updates the transform, repaints and emits signals. Changes
 * to the model, selection or direction reach the motion through syncOwner(), and label fitting
 * follows in relabel() because it depends on the resulting slot width. A user's choice is only
 * announced by activated(): the selection itself changes when setSelectedIndex() is called.
 */
#include "ui/dock/navigation_dock_bar.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "ui/button/matrix_transform.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/dock/dock_look.h"
#include "ui/dock/dock_painter.h"
#include "ui/glass/liquid_glass_style.h"
#include "ui/glyph/glyph_catalog.h"
#include "ui/goo/outset_canvas.h"
#include "ui/motion/press_transform.h"
#include "ui/text/text_style.h"

namespace tw::ui {

namespace {

constexpr double kCanvasOutset = 64;

// Qt stamps input events in milliseconds, while the motion takes microseconds.
std::int64_t timeUs(const QInputEvent* event) {
  return static_cast<std::int64_t>(event->timestamp()) * 1000;
}

TextStyle labelStyle() {
  TextStyle style;
  style.families = {QGuiApplication::font().family()};
  style.size = 10;
  style.heightFactor = 1.45;  // a line height of 14.5
  style.weight = 500;
  return style;
}

}  // namespace

NavigationDockBar::NavigationDockBar(QQuickItem* parent)
    : QQuickItem(parent),
      motion_(std::make_unique<DockMotion>(uiFrameClock(), 0, 0)),
      destinations_({QByteArrayLiteral("label"), QByteArrayLiteral("glyph")},
                    [this] { takeDestinations(); }) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptTouchEvents(true);
  setAcceptHoverEvents(true);
  // The part is chosen at paint time, so switching panes_ needs a repaint but no new canvas.
  canvas_ = new OutsetCanvas(this, kCanvasOutset, [this](QPainter& p) {
    paintBar(p, panes_ ? DockPaintInput::Part::under : DockPaintInput::Part::all);
  });
  // With panes the slots paint above the owner's glass lens, which lies between the canvases.
  slotsCanvas_ = new OutsetCanvas(
      this, kCanvasOutset, [this](QPainter& p) { paintBar(p, DockPaintInput::Part::content); });
  // Negative z keeps both canvases behind children at the default z of 0, and the gap between the
  // two leaves room for a lens pane.
  canvas_->setZ(-3);
  slotsCanvas_->setZ(-0.5);
  slotsCanvas_->setVisible(false);
  transform_ = new MatrixTransform(this);
  transform_->appendToItem(this);
  // The transform is brought up to date before motionChanged goes out, so its listeners see the
  // swell already applied. That signal follows every change, whatever its kind.
  motion_->setOnChanged([this](DockMotion::Change change) {
    if (change == DockMotion::Change::lifted) emit liftedChanged();
    if (change == DockMotion::Change::bar) syncTransform();
    repaint();
    emit motionChanged();
  });
  motion_->setOnSelected([this](int index) { emit activated(index); });
  motion_->setOnHaptic([this] { emit selectionClick(); });
  // This comes last because it ends in repaint(), which needs canvas_.
  relabel();
}

NavigationDockBar::~NavigationDockBar() = default;

void NavigationDockBar::setModel(QAbstractItemModel* model) {
  if (model == destinations_.model()) return;
  destinations_.setModel(model);
  emit modelChanged();
}

void NavigationDockBar::takeDestinations() {
  // The motion learns the new count before any signal, since listeners and relabel() read its
  // layout.
  syncOwner();
  // The count first: a slot that went is gone before the slots read the new rectangles.
  emit destinationsChanged();
  relabel();
}

void NavigationDockBar::setSelectedIndex(int index) {
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  syncOwner();
  repaint();
  emit selectedIndexChanged();
}

void NavigationDockBar::setColors(ColorSchemeObject* colors) {
  if (colors == colors_) return;
  colors_ = colors;
  repaint();
  emit lookChanged();
}

void NavigationDockBar::setGlass(bool glass) {
  if (glass == glass_) return;
  glass_ = glass;
  repaint();
  emit lookChanged();
}

void NavigationDockBar::setPanes(bool panes) {
  if (panes == panes_) return;
  panes_ = panes;
  slotsCanvas_->setVisible(panes);
  repaint();
  emit lookChanged();
}

// The slots canvas is hidden without panes, so it is left alone then. setPanes() stores the new
// value before calling this, which gets the canvas a fresh picture as it appears.
void NavigationDockBar::repaint() {
  canvas_->update();
  if (panes_) slotsCanvas_->update();
}

void NavigationDockBar::setUltra(bool ultra) {
  if (ultra == ultra_) return;
  ultra_ = ultra;
  repaint();
  emit lookChanged();
}

void NavigationDockBar::setMirrored(bool mirrored) {
  if (mirrored == mirrored_) return;
  mirrored_ = mirrored;
  syncOwner();
  repaint();
  emit lookChanged();
  // Mirroring moves the slots' rectangles, so bindings to slotRects must be read again.
  emit layoutChanged();
}

void NavigationDockBar::setTextScale(double scale) {
  // The negated comparison also turns away NaN, along with zero and negative scales.
  if (scale == textScale_ || !(scale > 0)) return;
  textScale_ = scale;
  relabel();
  emit lookChanged();
}

void NavigationDockBar::setDisableAnimations(bool disable) {
  if (disable == disableAnimations_) return;
  disableAnimations_ = disable;
  motion_->setDisableAnimations(disable);
  emit lookChanged();
}

void NavigationDockBar::syncOwner() { motion_->update(count(), selectedIndex_, mirrored_); }

// Measures the labels at full size and derives one scale for all of them from the widest, so that
// labels never differ in size. It reads the motion's slot width and must therefore run after the
// motion has its current size and count.
void NavigationDockBar::relabel() {
  const QFont font = fontOf(labelStyle(), textScale_);
  const QFontMetricsF metrics(font);
  labelWidths_.clear();
  double widest = 0;
  for (const QString& label : labels()) {
    labelWidths_.push_back(metrics.horizontalAdvance(label));
    widest = std::max(widest, labelWidths_.back());
  }
  // The row is at least 14.5 high per unit of text scale, so 29 at a scale of 2, and higher if the
  // font needs it. Without destinations it is 0.
  labelHeight_ = count() == 0 ? 0 : std::max(metrics.height(), 14.5 * textScale_);
  labelScale_ = dockLabelScale(motion_->layout().slot, widest);
  repaint();
  emit layoutChanged();
}

void NavigationDockBar::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // The order matters: the size and count settle the layout, and relabel() then fits the labels to
  // the new slot width.
  motion_->setSize(newGeometry.size());
  syncOwner();
  syncTransform();
  relabel();
}

QList<QRectF> NavigationDockBar::slotRects() const {
  // Only the geometry is filled in; dockSlotInBar() reads neither the entries nor the colours.
  DockPaintInput input;
  fill(input);
  QList<QRectF> out;
  for (int i = 0; i < count(); ++i) out.push_back(dockSlotInBar(input, i));
  return out;
}

QList<bool> NavigationDockBar::cutLabels() const {
  QList<bool> out;
  // The widths are those at full size, so the scale is passed separately.
  for (double w : labelWidths_) out.push_back(dockLabelCut(slotWidth(), w, labelScale_));
  return out;
}

QRectF NavigationDockBar::lensRect() const {
  DockPaintInput input;
  fill(input);
  return dockLensInBar(input);
}

bool NavigationDockBar::contains(const QPointF& point) const {
  // A touch up to 8 pixels outside still lands on the bar, on the nearest slot.
  return dockHitSlop(size(), point).has_value();
}

QPointF NavigationDockBar::local(QPointF scene) const {
  // The bar's frame before its own swell, so the press never feeds back on itself.
  const QPointF p =
      parentItem() ? parentItem()->mapFromScene(scene) - position() : mapFromScene(scene);
  // A point beyond the slop is kept as it is, so a drag that leaves the bar still reports where it
  // went.
  return dockHitSlop(size(), p).value_or(p);
}

// With animations disabled the swell and stretch count as 0, whatever the motion's values are. A
// deformation that does not apply resets the transform to identity instead of leaving the previous
// one in place.
void NavigationDockBar::syncTransform() {
  const double swell = disableAnimations_ ? 0 : motion_->swell().value();
  const double stretch = disableAnimations_ ? 0 : motion_->stretch().value();
  const PressDeformation d{swell, QPointF(stretch, 0), 16};
  const QRectF box = boundingRect();
  transform_->set(pressTransformApplies(box, d) ? pressTransform(box, d) : QTransform());
}

void NavigationDockBar::mousePressEvent(QMouseEvent* event) {
  // The mouse goes by the fixed id -1 in all its handlers, while touches go by their point ids.
  motion_->pointerDown(-1, event->button() == Qt::LeftButton, local(event->scenePosition()),
                       timeUs(event));
  event->accept();
}

void NavigationDockBar::mouseMoveEvent(QMouseEvent* event) {
  motion_->pointerMove(-1, local(event->scenePosition()), timeUs(event));
}

void NavigationDockBar::mouseReleaseEvent(QMouseEvent* event) {
  motion_->pointerEnd(-1, true, local(event->scenePosition()), timeUs(event));
}

// The ungrab brings no event, so position and time are placeholders, and false marks the press as
// not completed.
void NavigationDockBar::mouseUngrabEvent() { motion_->pointerEnd(-1, false, QPointF(), 0); }

void NavigationDockBar::touchEvent(QTouchEvent* event) {
  for (const QEventPoint& point : event->points()) {
    const QPointF at = local(point.scenePosition());
    switch (point.state()) {
      case QEventPoint::Pressed:
        // The first finger down is remembered because touchUngrabEvent() is given no points to
        // take an id from. Further fingers are still passed to the motion.
        if (!touchPointer_) touchPointer_ = point.id();
        motion_->pointerDown(point.id(), true, at, timeUs(event));
        break;
      case QEventPoint::Updated:
        motion_->pointerMove(point.id(), at, timeUs(event));
        break;
      case QEventPoint::Released:
        // A cancelled touch ends with false, which tells the motion it was not an ordinary lift of
        // the finger.
        motion_->pointerEnd(point.id(), event->type() != QEvent::TouchCancel, at, timeUs(event));
        if (touchPointer_ == point.id()) touchPointer_.reset();
        break;
      default:
        break;
    }
  }
  event->accept();
}

void NavigationDockBar::touchUngrabEvent() {
  if (touchPointer_) motion_->pointerEnd(*touchPointer_, false, QPointF(), 0);
  touchPointer_.reset();
}

void NavigationDockBar::hoverEnterEvent(QHoverEvent* event) { hoverMoveEvent(event); }

void NavigationDockBar::hoverMoveEvent(QHoverEvent* event) {
  const auto* device = event->pointingDevice();
  // Hover can also come from a touch screen, so the motion is told which kind it is.
  const bool touch = device && device->type() == QInputDevice::DeviceType::TouchScreen;
  motion_->hover(local(event->scenePosition()), touch);
}

void NavigationDockBar::hoverLeaveEvent(QHoverEvent*) { motion_->exit(); }

// Painting, slotRects() and lensRect() share this snapshot of the motion, so the reported
// rectangles match the painted ones. The parallax is appended, so the input must start out empty.
void NavigationDockBar::fill(DockPaintInput& in) const {
  in.size = size();
  in.layout = motion_->layout();
  in.rtl = mirrored_;
  in.glass = glass_;
  in.lens = motion_->lens().value();
  in.lift = motion_->lift().value();
  in.jelly = motion_->jelly().value();
  in.hover = motion_->hoverPosition().value();
  in.hoverShow = motion_->hoverShow().value();
  for (int i = 0; i < motion_->parallaxCount(); ++i) in.parallax.push_back(motion_->parallax(i));
}

void NavigationDockBar::paintBar(QPainter& painter, DockPaintInput::Part part) {
  // colors_ is a QPointer and turns null if the scheme object is destroyed; the bar then paints
  // nothing.
  if (!colors_) return;
  const color::Scheme& scheme = colors_->scheme();
  DockPaintInput in;
  fill(in);
  in.part = part;
  const QStringList& glyphs = destinations_.texts(1);
  const QStringList& labels = destinations_.texts(0);
  for (int i = 0; i < count(); ++i) in.entries.push_back({glyphFor(glyphs[i]), labels[i]});
  TextStyle style = labelStyle();
  // The text shrinks by the fitted scale, but its row keeps the height measured at full size, so
  // glyphs stay put when labels are scaled down.
  style.size = 10 * labelScale_;
  in.labelFont = fontOf(style, textScale_);
  in.labelHeight = labelHeight_;
  in.surface = dockSurfaceColor(scheme);
  if (glass_ && panes_) {
    // The owner's pill pane is the surface.
    in.surface = Qt::transparent;
  } else if (glass_) {
    // Stands in for the glass pane of the pill preset: a frosted surface without shadows.
    in.surface.setAlphaF(0.78);
  } else {
    in.shadows = dockShadows(scheme);
  }
  in.lensBackground = dockLensColor(scheme, glass_, in.lift);
  in.lensShadows = dockLensShadows(scheme, in.lift);
  // The owner's lens pane draws the lifted lens itself; its shadows stay painted here.
  in.glassLens =
      panes_ ? QColor(Qt::transparent)
             : QColor::fromRgbF(1, 1, 1, (scheme.dark ? 0.10 : 0.30) * std::min(1.0, in.lift));
  in.highlight = colors_->onSurface();
  in.content = dockContentColor(scheme);
  // Brightening needs glass and a lifted lens, and is left out in ultra.
  const bool brighten = glass_ && motion_->lifted() && !ultra_;
  in.lensContent = dockLensContentColor(scheme, glass_, brighten,
                                        LiquidGlassStyle::lensContent(scheme).brightness);
  paintDock(painter, in);
}

}  // namespace tw::ui

#include "moc_navigation_dock_bar.cpp"
