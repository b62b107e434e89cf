/*
 * Registers an item with the nearest goo surface above it and tells that surface whenever
 * something may have changed how the pane is painted. attach finds the surface, adds the pane and
 * collects signal connections in follows_; detach undoes this, and forget serves the surface's own
 * destruction. No pill geometry is kept here: the surface reads it from the pane when it needs it.
 */
#include "ui/goo/goo_pane.h"

#include <QMetaProperty>

#include "ui/button/elastic_press.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {

GooPane::GooPane(QQuickItem* parent) : QQuickItem(parent) {}

// The surface holds plain pointers to its panes, so the pane has to leave that list before it is
// gone.
GooPane::~GooPane() { detach(); }

double GooPane::lift() const {
  // The walk does not stop at the surface: a pressed group around the surface lifts it too.
  const ElasticPress* press = ElasticPress::maybeOf(this);
  return press ? press->pressAmount() : 0;
}

void GooPane::componentComplete() {
  QQuickItem::componentComplete();
  attach();
}

void GooPane::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // Either change can put a different surface, or none, above the pane.
  if (change == ItemSceneChange || change == ItemParentHasChanged) attach();
  if (change == ItemVisibleHasChanged && surface_) surface_->paneChanged();
}

void GooPane::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (surface_) surface_->paneChanged();
}

void GooPane::attach() {
  GooSurface* surface = GooSurface::of(this);
  if (surface == surface_ && !follows_.empty()) return;
  detach();
  if (!surface) return;
  surface_ = surface;
  surface->add(this);
  auto repaint = [s = QPointer<GooSurface>(surface)] {
    if (s) s->paneChanged();
  };
  // Layout above the pane moves it within the surface; every press above deforms it.
  followTransforms(this);
  // The walk ends below the surface, because moving the surface itself carries its painting along
  // and leaves the pane's place in it unchanged.
  for (QQuickItem* p = parentItem(); p && p != surface; p = p->parentItem()) {
    followTransforms(p);
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                        &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
      follows_.push_back(connect(p, signal, surface, repaint));
    // Moving an ancestor elsewhere may bring the pane under another surface, so the search runs
    // again.
    follows_.push_back(connect(p, &QQuickItem::parentChanged, this, &GooPane::attach));
  }
  for (ElasticPress* press = ElasticPress::maybeOf(this); press;
       press = ElasticPress::maybeOf(press))
    follows_.push_back(connect(press, &ElasticPress::motionChanged, surface, repaint));
  emit joinedChanged();
}

void GooPane::followTransforms(QQuickItem* item) {
  for (auto signal : {&QQuickItem::scaleChanged, &QQuickItem::rotationChanged})
    follows_.push_back(connect(item, signal, this, &GooPane::repaintSurface));
  follows_.push_back(
      connect(item, &QQuickItem::transformOriginChanged, this, &GooPane::repaintSurface));
  // A transform tells its items only through private calls; its own properties' signals are the
  // public trace of every change (a Translate's x, a Scale's origin).
  const QMetaMethod repaint = metaObject()->method(metaObject()->indexOfSlot("repaintSurface()"));
  QQmlListProperty<QQuickTransform> transforms = item->transform();
  const qsizetype count = transforms.count(&transforms);
  for (qsizetype i = 0; i < count; ++i) {
    QQuickTransform* t = transforms.at(&transforms, i);
    const QMetaObject* meta = t->metaObject();
    // Starting after QObject's own properties leaves out objectName, which has no effect on
    // painting.
    for (int j = QObject::staticMetaObject.propertyCount(); j < meta->propertyCount(); ++j) {
      const QMetaProperty property = meta->property(j);
      if (property.hasNotifySignal())
        follows_.push_back(connect(t, property.notifySignal(), this, repaint));
    }
  }
}

void GooPane::repaintSurface() {
  if (surface_) surface_->paneChanged();
}

// Called from the surface's destructor while it loops over its panes. It must not call remove,
// which would erase from the list being walked.
void GooPane::forget() {
  for (const auto& c : follows_) disconnect(c);
  follows_.clear();
  surface_ = nullptr;
}

void GooPane::detach() {
  for (const auto& c : follows_) disconnect(c);
  follows_.clear();
  if (!surface_) return;
  surface_->remove(this);
  // Cleared before the signal, so that handlers reading joined already get false.
  surface_ = nullptr;
  emit joinedChanged();
}

}  // namespace tw::ui

#include "moc_goo_pane.cpp"
