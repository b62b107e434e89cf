/*
 * Draws a switch and turns clicks, drags and keys into requests. The control does not change
 * value_ by itself: the motion reports a wanted value, toggled() passes it on, and value_ follows
 * only when setValue() is called. The mouse handlers share pressAt_, which is set while a press is
 * under way, and lastX_, the base of the next drag step. Each motion step repaints the canvas,
 * whose callback paintParts() reads the toggle and lift back from the motion.
 */
#include "ui/button/switch_control.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/motion/ui_frame_clock.h"
#include "ui/goo/outline_shadow.h"
#include "ui/goo/outset_canvas.h"
#include "ui/shape/corner_radii.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

QColor mixColor(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor alpha(QColor c, double a) {
  c.setAlphaF(std::clamp(a, 0.0, 1.0));
  return c;
}

QPainterPath trackPill(const QRectF& r) {
  return roundedSuperellipse(r, CornerRadii::all(kPillRadius));
}

// A mouse drag starts after a pixel of travel, a touch after the touch slop.
double dragSlop(const QMouseEvent* event) {
  return event->source() == Qt::MouseEventSynthesizedBySystem ||
                 event->source() == Qt::MouseEventSynthesizedByQt
             ? 18
             : 1;
}

}  // namespace

SwitchControl::SwitchControl(QQuickItem* parent)
    : QQuickItem(parent), motion_(std::make_unique<SwitchMotion>(uiFrameClock(), false)) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setActiveFocusOnTab(true);
  setFlag(ItemIsFocusScope, false);
  canvas_ = new OutsetCanvas(this, 16, [this](QPainter& p) { paintParts(p); });
  motion_->setOnMotion([this] {
    canvas_->update();
    emit motionChanged();
  });
  // The calls below use canvas_ and motion_, so they come after both are set up.
  syncEnabled();
  resize();
}

SwitchControl::~SwitchControl() = default;

void SwitchControl::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // A row's switch gets its value just after it is made: until it is first drawn it shows the
  // value at rest rather than running across to it with a lift.
  if (painted_)
    motion_->setValue(value);
  else
    motion_->jump(value);
  emit valueChanged();
}

void SwitchControl::setColors(ColorSchemeObject* colors) {
  if (colors == colors_) return;
  colors_ = colors;
  canvas_->update();
  emit lookChanged();
}

void SwitchControl::setGlass(bool glass) {
  if (glass == glass_) return;
  glass_ = glass;
  canvas_->update();
  emit lookChanged();
}

void SwitchControl::setMirrored(bool mirrored) {
  if (mirrored == mirrored_) return;
  mirrored_ = mirrored;
  canvas_->update();
  emit lookChanged();
}

void SwitchControl::setShrinkWrap(bool value) {
  if (value == shrinkWrap_) return;
  shrinkWrap_ = value;
  resize();
  emit lookChanged();
}

void SwitchControl::setDisableAnimations(bool value) {
  if (value == disableAnimations_) return;
  disableAnimations_ = value;
  motion_->setDisableAnimations(value);
  emit lookChanged();
}

void SwitchControl::resize() {
  setImplicitSize(kSwitchWidth, switchHeight(shrinkWrap_));
  canvas_->update();
}

void SwitchControl::syncEnabled() {
  // A disabled switch has no callback, so toggled() is not emitted even if the motion still
  // settles on a new value.
  if (isEnabled())
    motion_->setOnChanged([this](bool requested) { emit toggled(requested); });
  else
    motion_->setOnChanged(nullptr);
  if (isEnabled())
    setCursor(QCursor(Qt::PointingHandCursor));
  else
    unsetCursor();
  canvas_->update();
}

void SwitchControl::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemEnabledHasChanged) syncEnabled();
}

QRectF SwitchControl::thumbRect() const {
  const QRectF track = switchTrack(size());
  return switchThumb(track, std::clamp(motion_->toggle(), 0.0, 1.0), motion_->position(),
                     motion_->lift(), mirrored_);
}

void SwitchControl::activate() {
  if (isEnabled()) motion_->flip();
}

void SwitchControl::mousePressEvent(QMouseEvent* event) {
  pressAt_ = event->position();
  lastX_ = event->position().x();
  motion_->press();
  event->accept();
}

void SwitchControl::mouseMoveEvent(QMouseEvent* event) {
  if (!pressAt_) return;
  const double x = event->position().x();
  if (!motion_->dragging()) {
    // Only horizontal travel counts. After a mouse press at x = 20, a move to 20.5 does nothing
    // and one to 21 starts the drag; lastX_ is still 20 then, so the first step also covers the
    // travel spent on the slop.
    if (std::abs(x - pressAt_->x()) < dragSlop(event)) return;
    motion_->dragStart();
  }
  motion_->drag(x - lastX_, mirrored_);
  lastX_ = x;
}

void SwitchControl::mouseReleaseEvent(QMouseEvent*) {
  if (!pressAt_) return;
  // Cleared before the motion is released, so an ungrab that follows finds no press and does not
  // cancel the change.
  pressAt_.reset();
  motion_->release();
}

void SwitchControl::mouseUngrabEvent() {
  if (!pressAt_) return;
  pressAt_.reset();
  // Reached when the grab is taken away with the press still open: the gesture is abandoned, not
  // completed.
  motion_->cancel();
}

void SwitchControl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
      key == Qt::Key_Select) {
    activate();
    event->accept();
    return;
  }
  QQuickItem::keyPressEvent(event);
}

void SwitchControl::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  // The ring shows for focus that came by keyboard or from code, whose default reason is
  // OtherFocusReason, and not for a click.
  const bool keyboard =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
      event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason;
  if (keyboard != showFocus_) {
    showFocus_ = keyboard;
    canvas_->update();
    emit showFocusChanged();
  }
}

void SwitchControl::focusOutEvent(QFocusEvent* event) {
  QQuickItem::focusOutEvent(event);
  if (!showFocus_) return;
  showFocus_ = false;
  canvas_->update();
  emit showFocusChanged();
}

void SwitchControl::paintParts(QPainter& painter) {
  if (!colors_) return;
  // Set only once there are colours, so values given before the first real drawing still jump into
  // place.
  painted_ = true;
  const double t = std::clamp(motion_->toggle(), 0.0, 1.0);
  const double p = motion_->lift();
  // Schemes without the surfaceContainerHighest role fall back to the plain surface colour.
  const QColor highest = colors_->scheme().get(color::Role::surfaceContainerHighest)
                             ? colors_->surfaceContainerHighest()
                             : colors_->surface();
  QColor track, thumb;
  if (isEnabled()) {
    track = mixColor(highest, colors_->primary(), t);
    thumb = mixColor(colors_->outline(), colors_->onPrimary(), t);
  } else {
    // Both ends of the disabled track have alpha 0.12, so its strength stays the same as t
    // changes, while the thumb goes from 0.38 to the surface colour's own alpha.
    track = mixColor(alpha(highest, 0.12), alpha(colors_->onSurface(), 0.12), t);
    thumb = mixColor(alpha(colors_->onSurface(), 0.38), colors_->surface(), t);
  }
  std::vector<OutlineShadow> lift;
  // The shadow strengthens with the lift, reaching alpha 0.1 at p = 0.5, and the list stays empty
  // at p = 0.
  if (p > 0) lift.push_back({alpha(colors_->shadow(), 0.2 * p), QPointF(0, 2), 6});
  const bool lens = glass_ && p > 0;

  const QRectF trackRect = switchTrack(size());
  painter.fillPath(trackPill(trackRect), track);
  const QRectF thumbBox = thumbRect();
  const QPainterPath thumbPath = trackPill(thumbBox);
  if (lens) {
    // Stands in for the lens pane: the fill fades out as the lens grows in.
    QColor fill = thumb;
    // At p = 0.25 the fill keeps 75% of its alpha over a white layer of 0.0875; at p = 1 the fill
    // is gone and the white stands at 0.35.
    fill.setAlphaF(thumb.alphaF() * (1 - p));
    paintOutlineShadows(painter, thumbPath, thumbBox, lift);
    painter.fillPath(thumbPath, QColor::fromRgbF(1, 1, 1, 0.35 * p));
    painter.fillPath(thumbPath, fill);
  } else {
    paintOutlineShadows(painter, thumbPath, thumbBox, lift);
    painter.fillPath(thumbPath, mixColor(thumb, Qt::white, p));
  }
  if (showFocus_) {
    // The 2-wide primary ring, standing 1 px off the track.
    painter.setPen(QPen(colors_->primary(), 2));
    painter.setBrush(Qt::NoBrush);
    // The path runs 2 px outside the track and the pen reaches 1 px to each side of it, so the
    // ring covers 1 to 3 px out.
    painter.drawPath(trackPill(trackRect.adjusted(-2, -2, 2, 2)));
  }
}

}  // namespace tw::ui

#include "moc_switch_control.cpp"
