/*
 * Keeps one local history entry on the surrounding route while the page is active, so that Back is
 * spent on the entry first. Completion, reparenting, scene changes and activity changes lead to
 * follow(), which withdraws the old entry at once but arms or closes in a deferred step. The entry
 * id doubles as the armed state, with 0 meaning none.
 */
#include "ui/navigation/back_layer_scope.h"

#include <QtQml/qqml.h>

#include "ui/layout/page_scopes.h"
#include "ui/navigation/route.h"
#include "ui/navigation/route_frame.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {

BackLayerScope::BackLayerScope(QQuickItem* parent) : QQuickItem(parent) {}

BackLayerScope::~BackLayerScope() {
  ++generation_;
  detach();
}

void BackLayerScope::componentComplete() {
  QQuickItem::componentComplete();
  // This lookup creates the attached object if needed; follow() passes false and only reads an
  // existing one, treating its absence as active.
  if (auto* activity = qobject_cast<PageActivityScopeAttached*>(
          qmlAttachedPropertiesObject<PageActivityScope>(this))) {
    connect(activity, &PageActivityScopeAttached::activeChanged, this, &BackLayerScope::follow);
  }
  follow();
}

void BackLayerScope::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if ((change == ItemParentHasChanged || change == ItemSceneChange) && isComponentComplete())
    follow();
}

void BackLayerScope::follow() {
  RouteFrame* frame = RouteFrame::of(this);
  Route* route = frame ? frame->route() : nullptr;
  auto* activity = qobject_cast<PageActivityScopeAttached*>(
      qmlAttachedPropertiesObject<PageActivityScope>(this, false));
  const bool active = activity ? activity->active() : true;
  // Moving the item around within the same page changes neither value, so the existing entry is
  // kept.
  if (followed_ && route == route_ && active == active_) return;
  detach();
  followed_ = true;
  route_ = route;
  active_ = active;
  // Outdates steps still waiting from earlier calls; without it two quick changes could each add
  // an entry.
  const int generation = ++generation_;
  QPointer<BackLayerScope> self(this);
  auto step = [self, generation] {
    if (!self || self->generation_ != generation) return;
    if (!self->active_) {
      emit self->exit();
      return;
    }
    if (!self->route_) return;
    self->entry_ = self->route_->addLocalHistory([self] {
      if (self) self->removed();
    });
    emit self->armedChanged();
  };
  // After the frame, so a layer opened and closed within one build never reaches the route.
  if (route) {
    route->stack().postFrame(step);
  } else if (!active) {
    // With no route to post to, the event loop supplies the delay. An active scope without a route
    // has nothing to arm, so nothing is scheduled.
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  }
}

void BackLayerScope::removed() {
  // The entry is already gone from the route here, and clearing the id keeps detach() from
  // withdrawing it again.
  entry_ = 0;
  emit armedChanged();
  emit exit();
}

void BackLayerScope::detach() {
  if (entry_ == 0) return;
  const std::uint64_t entry = entry_;
  // Cleared before calling the route, so armed() already reads false during that call.
  entry_ = 0;
  if (route_) route_->removeLocalHistory(entry);
  emit armedChanged();
}

}  // namespace tw::ui

#include "moc_back_layer_scope.cpp"
