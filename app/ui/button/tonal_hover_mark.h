// TonalHoverMark: the stack of a button group that paints the sliding hover mark under its
// children; the hover slots of the buttons inside it tell it where the mouse is.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "ui/button/hover_mark_motion.h"

namespace tw::ui {

class OutsetCanvas;

class TonalHoverMark : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  // A group with fewer than two buttons has no mark; each button swells by itself.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
  Q_PROPERTY(bool showing READ showing NOTIFY markChanged FINAL)
  Q_PROPERTY(QRectF markRect READ markRect NOTIFY markChanged FINAL)

 public:
  explicit TonalHoverMark(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& c);
  bool active() const { return active_; }
  void setActive(bool active);
  bool showing() const { return painted_.has_value(); }
  QRectF markRect() const { return painted_.value_or(QRectF()); }
  const HoverMarkMotion& motion() const { return motion_; }

  void enter(QQuickItem* slot);
  void leave(QQuickItem* slot);
  // The slot's box in this stack's coordinates, cut by every clipping item between, then inset
  // by 2 left and right and 4 top and bottom; none when the slot is gone.
  std::optional<QRectF> slotRect() const;

  // The nearest active mark above the item, or null.
  static TonalHoverMark* of(const QQuickItem* item);
  ~TonalHoverMark() override;
  // Expires when destruction begins, before the children are let go.
  std::weak_ptr<const bool> life() const { return life_; }

 signals:
  void colorChanged();
  void activeChanged();
  void markChanged();

 private:
  void paintMark(QPainter& painter);
  void refresh();

  std::shared_ptr<const bool> life_ = std::make_shared<bool>(true);
  HoverMarkMotion motion_;
  QPointer<QQuickItem> slot_;
  QColor color_ = Qt::black;
  bool active_ = true;
  std::optional<QRectF> painted_;
  OutsetCanvas* canvas_ = nullptr;
};

// TonalHoverSlot: placed over a button's background inside a group; moves the group's mark to
// the button while a mouse (not a touch) is over it and the button is enabled.
class TonalHoverSlot : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit TonalHoverSlot(QQuickItem* parent = nullptr);
  ~TonalHoverSlot() override;

 protected:
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void leave();
  TonalHoverMark* mark_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace tw::ui
