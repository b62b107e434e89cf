#include "ui/navigation/route_frame_access.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

#include "ui/navigation/route_frame.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {

namespace {

// Accessible.ignored lives on an attached type that is not public, so it is read by name.
bool ignored(QQuickItem* item) {
  QQmlContext* context = qmlContext(item);
  return context &&
         QQmlProperty::read(item, QStringLiteral("Accessible.ignored"), context).toBool();
}

// The nearest items below `item` that have an accessible node of their own, in item order, as
// Qt's own tree finds them: hidden items are left out and an ignored one gives its children.
// `walked` gets every item whose children or visibility decide the list.
void accessibleBelow(QQuickItem* item, QList<QQuickItem*>& out, QList<QQuickItem*>& walked) {
  walked << item;
  for (QQuickItem* child : item->childItems()) {
    if (!child->isVisible()) {
      walked << child;
      continue;
    }
    if (QAccessible::queryAccessibleInterface(child) && !ignored(child)) {
      out << child;
      walked << child;
    } else {
      accessibleBelow(child, out, walked);
    }
  }
}

class RouteFrameAccessible : public QAccessibleObject {
 public:
  explicit RouteFrameAccessible(RouteFrame* frame) : QAccessibleObject(frame) {}

  RouteFrame* frame() const { return static_cast<RouteFrame*>(object()); }

  // Only the top route that is not leaving is reached; a sheet above covers the routes below,
  // and an open dialog or modal popup covers every route of its window.
  bool exposed() const {
    RouteFrame* f = frame();
    Route* route = f ? f->route() : nullptr;
    if (!route || route->popped() || route->stack().top() != route || !f->isVisible()) return false;
    const PopupLayer* layer = PopupLayer::of(f);
    return !(layer && layer->covers(f));
  }

  ~RouteFrameAccessible() override { forget(); }

  // Kept until an item it was found through gains or loses a child or is shown or hidden, since
  // a reader's walk asks for the count and then each child in turn.
  QList<QQuickItem*> children() const {
    if (!exposed()) return {};
    if (!cached_) {
      QList<QQuickItem*> out, walked;
      accessibleBelow(frame(), out, walked);
      for (QQuickItem* item : walked) {
        watches_ << QObject::connect(item, &QQuickItem::childrenChanged, [this] { forget(); });
        watches_ << QObject::connect(item, &QQuickItem::visibleChanged, [this] { forget(); });
        watches_ << QObject::connect(item, &QObject::destroyed, [this] { forget(); });
      }
      cached_ = std::move(out);
    }
    return *cached_;
  }

  QWindow* window() const override { return frame() ? frame()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    RouteFrame* f = frame();
    if (!f) return nullptr;
    for (QQuickItem* i = f->parentItem(); i; i = i->parentItem()) {
      if (QAccessibleInterface* up = QAccessible::queryAccessibleInterface(i)) return up;
    }
    return f->window() ? QAccessible::queryAccessibleInterface(f->window()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    const QList<QQuickItem*> items = children();
    return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index])
                                              : nullptr;
  }
  int childCount() const override { return static_cast<int>(children().size()); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(children().indexOf(qobject_cast<QQuickItem*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QQuickItem*> items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      QAccessibleInterface* c = QAccessible::queryAccessibleInterface(*it);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Pane; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !exposed();
    return s;
  }
  QRect rect() const override {
    RouteFrame* f = frame();
    if (!f || !f->window()) return {};
    const QRectF scene = f->mapRectToScene(QRectF(0, 0, f->width(), f->height()));
    return QRect(f->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
  }

 private:
  void forget() const {
    for (const QMetaObject::Connection& c : watches_) QObject::disconnect(c);
    watches_.clear();
    cached_.reset();
  }

  mutable std::optional<QList<QQuickItem*>> cached_;
  mutable QList<QMetaObject::Connection> watches_;
};

QAccessibleInterface* routeFrameFactory(const QString&, QObject* object) {
  if (auto* frame = qobject_cast<RouteFrame*>(object)) return new RouteFrameAccessible(frame);
  return nullptr;
}

}  // namespace

void installRouteFrameAccess() {
  static const bool installed = [] {
    QAccessible::installFactory(&routeFrameFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tw::ui
