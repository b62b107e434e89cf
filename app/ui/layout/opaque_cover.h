// Opaque covers: items that paint every pixel of their rectangle opaquely (the home page's glow
// on its base colour). A CoverWatch on a surface says whether one of them, shown above the
// surface at full opacity, covers it whole, so that the surface need not be drawn: on OpenGL
// every frame fills the whole window, and a window-sized rectangle no one sees still costs a
// software rasterizer its fill. The watch looks again every frame, before the scene is
// synchronised, so a cover that starts to fade, slide or shrink shows the surface in that frame.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

namespace opaque_cover {
// Marks `item` as painting its whole rectangle opaquely, or no longer.
void setOpaque(QQuickItem* item, bool opaque);
// Whether `cover` is shown, at full opacity and above `surface`, over the whole of it (its
// clipping ancestors taken into account).
bool covers(const QQuickItem* cover, const QQuickItem* surface);
// Whether any marked item covers `surface`.
bool covered(const QQuickItem* surface);
}  // namespace opaque_cover

class CoverWatch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged FINAL)
  Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged FINAL)

 public:
  explicit CoverWatch(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool covered() const { return covered_; }

 signals:
  void itemChanged();
  void coveredChanged();

 private:
  void follow(QQuickWindow* window);
  void check();

  QPointer<QQuickItem> item_;
  QMetaObject::Connection windowWatch_, frameWatch_;
  bool covered_ = false;
};

}  // namespace tw::ui
