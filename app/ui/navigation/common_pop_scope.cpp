/*
 * Installs a guard on the surrounding route that puts each pop request to the page's onPop
 * callback. The guard is set again when onPop or the parent changes, and removed when the scope
 * leaves the route. The answer comes back either as onPop's boolean result or later through a
 * PopAnswer object.
 */
#include "ui/navigation/common_pop_scope.h"

#include <QQmlEngine>

#include "ui/navigation/route_frame.h"

namespace tw::ui {

CommonPopScope::CommonPopScope(QQuickItem* parent) : QQuickItem(parent) {}

CommonPopScope::~CommonPopScope() { detach(); }

void CommonPopScope::setOnPop(const QJSValue& callback) {
  onPop_ = callback;
  attach();
  emit changed();
}

void CommonPopScope::setAfterPop(const QJSValue& callback) {
  // Nothing is attached again here, since afterPop is read only when an answer arrives.
  afterPop_ = callback;
  emit changed();
}

void CommonPopScope::componentComplete() {
  QQuickItem::componentComplete();
  attach();
}

void CommonPopScope::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemParentHasChanged && isComponentComplete()) attach();
}

void CommonPopScope::detach() {
  if (route_) route_->setPopGuard({});
  route_ = nullptr;
}

void CommonPopScope::attach() {
  RouteFrame* frame = RouteFrame::of(this);
  Route* route = frame ? frame->route() : nullptr;
  // The old route must lose its guard first, or it would go on asking a scope that has moved
  // elsewhere.
  if (route != route_) detach();
  route_ = route;
  if (!route_) return;
  if (!onPop_.isCallable()) {
    route_->setPopGuard({});
    return;
  }
  QPointer<CommonPopScope> self(this);
  route_->setPopGuard([self](std::function<void(bool)> answer) {
    if (!self) {
      // A scope that no longer exists cannot object, so the pop is allowed instead of being left
      // unanswered.
      answer(true);
      return;
    }
    self->ask(std::move(answer));
  });
}

void CommonPopScope::ask(std::function<void(bool)> answer) {
  QQmlEngine* engine = qmlEngine(this);
  QPointer<CommonPopScope> self(this);
  auto decide = [self, answer](bool allow) {
    if (!self) return;  // the page went meanwhile
    answer(allow);
    if (allow && self->afterPop_.isCallable()) self->afterPop_.call();
  };
  // Without an engine the callback cannot be given an answer function, so the pop goes ahead.
  if (!engine) {
    decide(true);
    return;
  }
  auto* holder = new PopAnswer(decide, this);
  QJSValue answerer = engine->newQObject(holder).property("answer");
  // The scope, as parent, owns the holder rather than the JavaScript collector, so a late answer
  // still finds it.
  QQmlEngine::setObjectOwnership(holder, QQmlEngine::CppOwnership);
  const QJSValue result = onPop_.call({answerer});
  if (result.isError()) {
    engine->throwError(result.toString());
    // A callback that throws counts as a refusal: the error is reported and the page stays.
    holder->answer(false);
  } else if (result.isBool()) {
    // A result that is not a boolean, such as undefined, leaves the request open until the page
    // calls answer.
    holder->answer(result.toBool());
  }
}

}  // namespace tw::ui

#include "moc_common_pop_scope.cpp"
