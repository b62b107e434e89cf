// ElasticHover: tells the nearest enclosing elastic press that a mouse is over this item, so the
// surface swells under the mouse. Place it over a control's content (it takes no presses).
#pragma once

#include <memory>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class ElasticPress;

class ElasticHover : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged FINAL)

 public:
  explicit ElasticHover(QQuickItem* parent = nullptr);
  ~ElasticHover() override;

  bool hovered() const { return entered_ != nullptr; }

 signals:
  void hoveredChanged();

 protected:
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void leave();

  ElasticPress* entered_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace tw::ui
