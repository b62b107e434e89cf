// ElasticPress: a surface that swells when pressed or hovered, leans toward a dragging pointer
// and springs back, applied as a paint-time transform of the item itself.
//
//   ElasticPress { enabled: button.enabled; grow: 16; TonalFilledButton { … } }
//
// It watches the pointers that press its children without taking them from the children, so the
// control inside still gets its clicks. Hit testing and layout ignore the deformation.
#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/motion/elastic_press_motion.h"

namespace tw::ui {

class MatrixTransform;

class ElasticPress : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool pullBeyondEdges READ pullBeyondEdges WRITE setPullBeyondEdges NOTIFY
                 optionsChanged FINAL)
  Q_PROPERTY(double grow READ grow WRITE setGrow NOTIFY optionsChanged FINAL)
  // The limit of the pull; 0.21875 × the shortest side while not positive.
  Q_PROPERTY(double reach READ reach WRITE setReach NOTIFY optionsChanged FINAL)
  // Reduced motion: no swell, pull or hover growth at all.
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY optionsChanged FINAL)
  Q_PROPERTY(double lift READ lift NOTIFY motionChanged FINAL)
  Q_PROPERTY(double press READ pressAmount NOTIFY motionChanged FINAL)
  Q_PROPERTY(QPointF pull READ pull NOTIFY motionChanged FINAL)
  Q_PROPERTY(bool pressed READ isPressed NOTIFY motionChanged FINAL)
  // Whether the pointer that pressed first with the primary button is still down: a second
  // pointer neither takes it nor ends it; only that pointer's release or a cancel does.
  Q_PROPERTY(bool pointerHeld READ pointerHeld NOTIFY pointerHeldChanged FINAL)

 public:
  explicit ElasticPress(QQuickItem* parent = nullptr);
  ~ElasticPress() override;

  bool pullBeyondEdges() const { return pullBeyondEdges_; }
  void setPullBeyondEdges(bool value);
  double grow() const { return grow_; }
  void setGrow(double value);
  double reach() const { return reach_; }
  void setReach(double value);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool value);

  double lift() const { return motion_->lift(); }
  double pressAmount() const { return motion_->pressAmount(); }
  QPointF pull() const { return motion_->pull(); }
  bool isPressed() const { return motion_->isPressed(); }
  bool pointerHeld() const { return heldPointer_ >= 0; }
  const ElasticPressMotion& motion() const { return *motion_; }

  // What popups, anchor boxes and hover sources drive directly; positions are scene positions.
  Q_INVOKABLE void pressAt(QPointF scenePosition);
  Q_INVOKABLE void dragTo(QPointF scenePosition);
  Q_INVOKABLE void release();
  Q_INVOKABLE void hover(bool entering);

  // The nearest elastic press above the item (the item itself excluded), or null.
  static ElasticPress* maybeOf(const QQuickItem* item);
  // Expires when destruction begins, before the children are let go.
  std::weak_ptr<const bool> life() const { return life_; }

 signals:
  void optionsChanged();
  void motionChanged();
  void pointerHeldChanged();

 protected:
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void touchEvent(QTouchEvent* event) override;
  void touchUngrabEvent() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void observe(QEvent* event);
  void hold(int pointer);
  QPointF local(QPointF scene) const;
  void syncOptions();
  void syncTransform();

  std::shared_ptr<const bool> life_ = std::make_shared<bool>(true);
  std::unique_ptr<ElasticPressMotion> motion_;
  MatrixTransform* transform_ = nullptr;
  bool pullBeyondEdges_ = false;
  double grow_ = 16;
  double reach_ = 0;
  bool reduceMotion_ = false;
  int heldPointer_ = -1;
};

}  // namespace tw::ui
