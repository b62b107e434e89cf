// GooPane: marks its box as one pill of the nearest goo surface above it; the surface paints the
// pill as part of its merged outline. Without a surface it is a plain item.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace tw::ui {

class GooSurface;

class GooPane : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool joined READ joined NOTIFY joinedChanged FINAL)

 public:
  explicit GooPane(QQuickItem* parent = nullptr);
  ~GooPane() override;

  bool joined() const { return surface_ != nullptr; }
  GooSurface* surface() const { return surface_; }
  // The press amount of the nearest elastic press above, 0 without one.
  double lift() const;

 signals:
  void joinedChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  friend class GooSurface;
  void attach();
  void detach();
  void forget();
  // Follows what moves `item`'s painting without moving its box: its scale, rotation and
  // transforms.
  void followTransforms(QQuickItem* item);
  Q_SLOT void repaintSurface();

  QPointer<GooSurface> surface_;
  std::vector<QMetaObject::Connection> follows_;
};

}  // namespace tw::ui
