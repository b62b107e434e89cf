/*
 * Turns pointer events into a deformation of the item. Presses, moves and releases arrive through
 * the child filter or through the surface's own handlers, and both ways end in observe(), which
 * feeds the motion in local coordinates. The motion's listener then rebuilds the matrix and
 * announces the change. Apart from the motion, heldPointer_ follows one primary pointer from its
 * press to its release or a cancel, with -1 standing for none.
 */
#include "ui/button/elastic_press.h"

#include <QMouseEvent>
#include <QPointerEvent>
#include <QTouchEvent>

#include "ui/button/matrix_transform.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

ElasticPress::ElasticPress(QQuickItem* parent)
    : QQuickItem(parent), motion_(std::make_unique<ElasticPressMotion>(uiFrameClock())) {
  setFiltersChildMouseEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptTouchEvents(true);
  transform_ = new MatrixTransform(this);
  transform_->appendToItem(this);
  motion_->addListener([this] {
    syncTransform();
    emit motionChanged();
  });
  connect(this, &QQuickItem::widthChanged, this, &ElasticPress::syncTransform);
  connect(this, &QQuickItem::heightChanged, this, &ElasticPress::syncTransform);
}

// The children are let go later, in the base destructor, when motion_ is already gone; an
// ElasticHover among them then finds its weak pointer expired and does not call hover().
ElasticPress::~ElasticPress() { life_.reset(); }

void ElasticPress::setPullBeyondEdges(bool value) {
  if (pullBeyondEdges_ == value) return;
  pullBeyondEdges_ = value;
  syncOptions();
}

void ElasticPress::setGrow(double value) {
  if (grow_ == value) return;
  grow_ = value;
  syncOptions();
  syncTransform();
}

void ElasticPress::setReach(double value) {
  if (reach_ == value) return;
  reach_ = value;
  syncOptions();
}

void ElasticPress::setReduceMotion(bool value) {
  if (reduceMotion_ == value) return;
  reduceMotion_ = value;
  syncOptions();
  syncTransform();
}

void ElasticPress::syncOptions() {
  ElasticPressOptions options;
  options.enabled = isEnabled() && !reduceMotion_;
  options.pullBeyondEdges = pullBeyondEdges_;
  options.grow = grow_;
  if (reach_ > 0) options.reach = reach_;
  motion_->setOptions(options);
  // In and out again: the hover swell heads for the target of the new options.
  motion_->hover(true);
  motion_->hover(false);
  emit optionsChanged();
}

void ElasticPress::syncTransform() {
  const QRectF box = boundingRect();
  PressDeformation d = motion_->deformation();
  // Under reduced motion, or when the deformation does not apply to this box, only grow_ is passed
  // on and the other two parts are zeroed.
  if (reduceMotion_ || !pressTransformApplies(box, d)) d = PressDeformation{0, {}, grow_};
  transform_->set(pressTransform(box, d));
}

void ElasticPress::pressAt(QPointF scene) { motion_->press(local(scene)); }

void ElasticPress::dragTo(QPointF scene) { motion_->drag(local(scene), boundingRect()); }

void ElasticPress::release() { motion_->release(); }

void ElasticPress::hover(bool entering) { motion_->hover(entering); }

ElasticPress* ElasticPress::maybeOf(const QQuickItem* item) {
  for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (auto* press = qobject_cast<ElasticPress*>(p)) return press;
  return nullptr;
}

QPointF ElasticPress::local(QPointF scene) const {
  // The surface's own frame before its deformation, so the pull never feeds back on itself.
  if (!parentItem()) return mapFromScene(scene);
  // With the item at (10, 20) in its parent, a scene point that maps to (15, 26) there becomes (5,
  // 6).
  return parentItem()->mapFromScene(scene) - position();
}

void ElasticPress::hold(int pointer) {
  if (pointer == heldPointer_) return;
  heldPointer_ = pointer;
  emit pointerHeldChanged();
}

void ElasticPress::observe(QEvent* event) {
  // A lost grab or a cancel brings no release for each pointer, so the whole press ends here.
  if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::TouchCancel) {
    if (motion_->isPressed()) motion_->release();
    hold(-1);
    return;
  }
  auto* pointer = dynamic_cast<QPointerEvent*>(event);
  if (!pointer) return;
  // Touch events carry no buttons, so each of their points counts as primary; a mouse press counts
  // only with the left button down.
  const bool primary = !pointer->isSinglePointEvent() ||
                       (static_cast<QSinglePointEvent*>(pointer)->buttons() & Qt::LeftButton);
  for (const QEventPoint& point : pointer->points()) {
    const QPointF at = local(point.scenePosition());
    switch (point.state()) {
      case QEventPoint::Pressed:
        // A further finger landing during a touch comes as a pressed point in TouchUpdate, not as
        // a new TouchBegin.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin &&
            event->type() != QEvent::TouchUpdate)
          break;
        motion_->pointerDown(point.id(), primary, at);
        // With pointer 0 held, a press by pointer 1 leaves 0 in place, and so does the release of
        // 1; releasing 0 sets -1.
        if (heldPointer_ < 0 && primary) hold(point.id());
        break;
      case QEventPoint::Updated:
        motion_->pointerMove(point.id(), at, boundingRect());
        break;
      case QEventPoint::Released:
        motion_->pointerEnd(point.id());
        if (point.id() == heldPointer_) hold(-1);
        break;
      default:
        break;
    }
  }
}

bool ElasticPress::childMouseEventFilter(QQuickItem*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::UngrabMouse:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      observe(event);
      break;
    default:
      break;
  }
  // False lets the event go on to the child although it was observed here.
  return false;
}

void ElasticPress::mousePressEvent(QMouseEvent* event) {
  observe(event);
  event->accept();
}

void ElasticPress::mouseMoveEvent(QMouseEvent* event) { observe(event); }

void ElasticPress::mouseReleaseEvent(QMouseEvent* event) { observe(event); }

void ElasticPress::mouseUngrabEvent() {
  if (motion_->isPressed()) motion_->release();
  hold(-1);
}

void ElasticPress::touchEvent(QTouchEvent* event) {
  observe(event);
  event->accept();
}

void ElasticPress::touchUngrabEvent() {
  if (motion_->isPressed()) motion_->release();
  hold(-1);
}

void ElasticPress::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // options.enabled is derived from isEnabled(), so the options have to be rebuilt on this change.
  if (change == ItemEnabledHasChanged) syncOptions();
}

}  // namespace tw::ui

#include "moc_elastic_press.cpp"
