/*
 * Keeps the routes in one list from bottom to top, where a popped route stays until its exit ends;
 * top() and count() pass over it. The methods here follow a change to the list or to a popped flag
 * with relink, which joins neighbours and reports a new top. pop delivers the result at once and
 * lets the route leave later, while remove takes it out first and then tells its callbacks.
 */
#include "ui/navigation/route_stack.h"

#include <algorithm>
#include <memory>

#include "ui/motion/frame_clock.h"

namespace tw::ui {

// One request outlives the pages pushed for it: a re-push makes a new Route that shares the same
// payload, caller check, budget and done flag.
struct RouteStack::WideRequest {
  QVariant payload;
  ResultCallback onResult;
  std::function<bool()> callerAlive;
  bool done = false;
  int repushes = 0;

  void finish(const RouteResult& result) {
    if (done) return;
    done = true;
    if (onResult) onResult(result);
  }
};

RouteStack::RouteStack(FrameClock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

RouteStack::~RouteStack() {
  // Routes go with the stack; nobody is told of a result any more.
  for (Route* r : routes_) {
    r->onResult_ = nullptr;
    r->onDropped_ = nullptr;
  }
}

Route* RouteStack::top() const {
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    if (!(*it)->popped_) return *it;
  }
  return nullptr;
}

int RouteStack::count() const {
  return static_cast<int>(
      std::count_if(routes_.begin(), routes_.end(), [](Route* r) { return !r->popped_; }));
}

Route* RouteStack::add(Route* route) {
  routes_.push_back(route);
  route->present_ = true;
  // Set to 1 before routeAdded goes out, so listeners such as RouteSizes see a route at rest and
  // no entrance.
  route->animation().setValue(1.0);
  relink();
  emit routeAdded(route);
  return route;
}

Route* RouteStack::push(Route* route) {
  routes_.push_back(route);
  route->present_ = true;
  relink();
  emit routeAdded(route);
  // The frame that builds the page shows no progress: the entrance moves from the next frame.
  route->animation().setMuted(true);
  route->startEntrance();
  QPointer<Route> guard(route);
  postFrame([this, guard] {
    if (guard) guard->animation().setMuted(!tickersEnabled_);
  });
  return route;
}

Route* RouteStack::pushPage(bool compact, const QVariant& payload, ResultCallback onResult,
                            std::function<bool()> callerAlive) {
  if (compact) {
    auto* route = new Route(RouteKind::page, *this);
    route->setPayload(payload);
    route->setResultCallback(std::move(onResult));
    return push(route);
  }
  auto request = std::make_shared<WideRequest>();
  request->payload = payload;
  request->onResult = std::move(onResult);
  request->callerAlive = std::move(callerAlive);
  return pushWide(request);
}

Route* RouteStack::pushWide(const std::shared_ptr<WideRequest>& request) {
  auto* route = new Route(RouteKind::desktopPage, *this);
  route->setPayload(request->payload);
  route->setResultCallback([request](const RouteResult& result) { request->finish(result); });
  QPointer<RouteStack> self(this);
  route->setDroppedCallback([self, request](bool onPurpose) {
    if (request->done) return;
    if (onPurpose || !self) {
      request->finish(std::nullopt);
      return;
    }
    self->postFrame([self, request] {
      if (request->done) return;
      const bool alive = !request->callerAlive || request->callerAlive();
      // With kMaxRepushes 3, the first page and three re-pushes make four at most; the next loss
      // gives the caller an empty result.
      if (!self || !alive || request->repushes >= kMaxRepushes) {
        request->finish(std::nullopt);
        return;
      }
      ++request->repushes;
      self->pushWide(request);
    });
  });
  return push(route);
}

bool RouteStack::canPop() const { return count() > 1; }

bool RouteStack::pop(const RouteResult& result) {
  Route* route = top();
  if (!route || !canPop()) return false;
  route->popped_ = true;
  // popped_ is set first, so relink already finds the route below as top, while this one stays
  // listed for its exit.
  relink();
  route->complete(result);
  route->startExit();
  if (route->animation().status() == AnimationStatus::dismissed) finishPopped(route);
  return true;
}

void RouteStack::maybePop(std::function<void(bool)> done) {
  Route* route = top();
  if (route && route->popLocalHistory()) {
    if (done) done(false);
    return;
  }
  if (!route || !canPop()) {
    if (done) done(false);
    return;
  }
  if (!route->popGuard()) {
    const bool popped = pop();
    if (done) done(popped);
    return;
  }
  QPointer<Route> guard(route);
  QPointer<RouteStack> self(this);
  route->popGuard()([self, guard, done](bool allow) {
    // The guard may answer late: if the route is gone or another is on top by then, nothing is
    // popped and done hears false.
    const bool popped = allow && self && guard && self->top() == guard && self->pop();
    if (done) done(popped);
  });
}

bool RouteStack::handleBack(bool askFirst) {
  Route* route = top();
  if (!route) return false;
  // The nested stack is asked without askFirst, so with nothing left to undo or pop it returns
  // false and Back goes on to this stack.
  if (RouteStack* nested = route->nested(); nested && nested->handleBack()) return true;
  if (route->popLocalHistory()) return true;
  if (!canPop()) {
    if (!askFirst || !route->popGuard()) return false;
    route->popGuard()([](bool) {});
    return true;
  }
  maybePop();
  return true;
}

void RouteStack::remove(Route* route, bool onPurpose) {
  if (std::find(routes_.begin(), routes_.end(), route) == routes_.end()) return;
  takeOut(route);
  if (!route->completed_) {
    if (auto dropped = std::move(route->onDropped_)) {
      // The drop callback takes over the outcome. Completing with an empty result here would
      // finish the wide request and rule out its re-push.
      route->completed_ = true;
      route->onResult_ = nullptr;
      dropped(onPurpose);
    } else {
      route->complete(std::nullopt);
    }
  }
}

void RouteStack::removeAbove(Route* keep) {
  // Gathered first because remove edits routes_. With A, B, C, D and keep B, D is removed and then
  // C; an unknown keep removes nothing.
  std::vector<Route*> doomed;
  bool above = false;
  for (Route* r : routes_) {
    if (above) doomed.push_back(r);
    if (r == keep) above = true;
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) remove(*it, true);
}

void RouteStack::finishPopped(Route* route) {
  if (std::find(routes_.begin(), routes_.end(), route) == routes_.end()) return;
  takeOut(route);
}

void RouteStack::takeOut(Route* route) {
  routes_.erase(std::remove(routes_.begin(), routes_.end(), route), routes_.end());
  route->present_ = false;
  relink();
  route->linkPrevious(nullptr);
  route->linkNext(nullptr);
  emit route->removed();
  emit routeRemoved(route);
  // Deleted later, since remove still reads the route after this returns.
  route->deleteLater();
}

void RouteStack::relink() {
  Route* below = nullptr;
  for (Route* r : routes_) {
    r->linkPrevious(below);
    if (below) below->linkNext(r);
    below = r;
  }
  if (below) below->linkNext(nullptr);
  Route* now = top();
  if (now != lastTop_) {
    QPointer<Route> old = lastTop_;
    // Stored before the signals, so a handler that changes the stack compares against the new top.
    lastTop_ = now;
    if (old) emit old->currentChanged();
    if (now) emit now->currentChanged();
    emit topChanged();
  }
}

void RouteStack::postFrame(std::function<void()> callback) {
  // The id is known only once addFrameCallback has returned, so the callback reads it through
  // shared storage to remove itself on its first run.
  auto id = std::make_shared<std::uint64_t>(0);
  auto cb = std::make_shared<std::function<void()>>(std::move(callback));
  *id = clock_.addFrameCallback([this, id, cb](std::int64_t) {
    clock_.removeFrameCallback(*id);
    (*cb)();
  });
}

void RouteStack::startUserGesture() {
  ++gestures_;
  if (gestures_ == 1) emit userGestureChanged();
}

void RouteStack::stopUserGesture() {
  if (gestures_ == 0) return;
  --gestures_;
  if (gestures_ == 0) emit userGestureChanged();
}

void RouteStack::setTickersEnabled(bool enabled) {
  if (tickersEnabled_ == enabled) return;
  tickersEnabled_ = enabled;
  for (Route* r : routes_) r->animation().setMuted(!enabled);
}

std::vector<Route*> RouteStack::routesCarrying(Route* route) {
  // A page P in a sheet's stack, hosted by S on an ordinary stack, gives P and then S; a null
  // route gives an empty list.
  std::vector<Route*> out;
  while (route) {
    out.push_back(route);
    RouteStack& s = route->stack();
    route = s.isSheetPages() ? s.hostRoute() : nullptr;
  }
  return out;
}

bool RouteStack::isRouteArriving(Route* route) {
  for (Route* r : routesCarrying(route)) {
    if (r->animation().isRunning()) return true;
  }
  return false;
}

void RouteStack::whenRouteSettled(Route* route, std::function<void()> callback) {
  // The chain is walked in order: routes at rest or gone are passed over, and one still running is
  // waited for. If none moves, the callback runs before this returns.
  std::vector<QPointer<Route>> chain;
  for (Route* r : routesCarrying(route)) chain.emplace_back(r);
  auto waitFrom = std::make_shared<std::function<void(std::size_t)>>();
  auto cb = std::make_shared<std::function<void()>>(std::move(callback));
  *waitFrom = [chain, waitFrom, cb](std::size_t i) {
    while (i < chain.size() && (!chain[i] || !chain[i]->animation().isRunning())) ++i;
    if (i >= chain.size()) {
      // Moved to a local because clearing waitFrom destroys the closure that holds cb.
      auto done = std::move(*cb);
      *waitFrom = nullptr;  // breaks the cycle
      if (done) done();
      return;
    }
    Route* r = chain[i];
    auto conn = std::make_shared<QMetaObject::Connection>();
    auto gone = std::make_shared<QMetaObject::Connection>();
    // Whichever comes first, the end of motion or the route's destruction, drops both connections,
    // so the walk moves on once.
    auto next = [waitFrom, conn, gone, i] {
      QObject::disconnect(*conn);
      QObject::disconnect(*gone);
      if (*waitFrom) (*waitFrom)(i + 1);
    };
    *conn = QObject::connect(r, &Route::statusChanged, r, [r, next] {
      if (!r->animation().isRunning()) next();
    });
    *gone = QObject::connect(r, &QObject::destroyed, [next] { next(); });
  };
  (*waitFrom)(0);
}

}  // namespace tw::ui

#include "moc_route_stack.cpp"
