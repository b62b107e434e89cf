/*
 * Turns the progress of one route into a height. At rest the settled page is measured; during a
 * push, pop or drag an interpolation holds two end functions and the route that drives it, and
 * frames of that route evaluate them again. RouteStack signals and per-route watchers choose
 * between the two states through interpolate and settle. Both compare with lastFinite_, the last
 * usable height, to decide whether to emit.
 */
#include "ui/navigation/route_sizes.h"

#include <QQuickItem>
#include <cmath>

#include "ui/navigation/route.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {

namespace {

bool finite(double h) { return std::isfinite(h) && h > 0; }

double pageHeight(Route* route) {
  QQuickItem* page = route ? route->page() : nullptr;
  return page ? page->implicitHeight() : 0.0;
}

}  // namespace

RouteSizes::RouteSizes(QObject* parent) : QObject(parent), measure_(pageHeight) {}

RouteSizes::RouteSizes(RouteStack& stack, std::function<double(Route*)> measure, QObject* parent)
    : QObject(parent), measure_(std::move(measure)) {
  follow(&stack);
}

RouteSizes::~RouteSizes() {
  for (auto& c : connections_) disconnect(c);
}

void RouteSizes::setNavigator(Navigator* navigator) {
  if (navigator_ == navigator) return;
  navigator_ = navigator;
  follow(navigator ? &navigator->stack() : nullptr);
  emit navigatorChanged();
}

double RouteSizes::lerpEnd(double begin, double current, double t) {
  // With begin 200, current 300 and t 0.25 the result is (300 - 150) / 0.25 = 600, and 200 + 400 *
  // 0.25 gives 300 again. At t 0 no end fits, so current is returned in place of a division by
  // zero.
  if (t <= 0 || !std::isfinite(t)) return current;
  return (current - begin * (1 - t)) / t;
}

double RouteSizes::measure(Route* route) const { return route ? measure_(route) : 0.0; }

double RouteSizes::raw() const {
  if (interpolation_) {
    const Interpolation& i = *interpolation_;
    const double a = i.begin(), b = i.end();
    // An end not measured yet, or a driver already gone, gives 0, which height() passes over in
    // favour of the last usable value.
    if (!finite(a) || !finite(b) || !i.driver) return 0;
    const double t = i.curve.transform(i.driver->progress());
    return a + (b - a) * t;
  }
  return measure(settled_);
}

double RouteSizes::height() const {
  const double h = raw();
  if (finite(h)) lastFinite_ = h;
  return lastFinite_;
}

void RouteSizes::changed(double before) {
  // height() overwrites lastFinite_, so the old value has to arrive here as a copy taken before
  // the call.
  if (height() != before) emit heightChanged();
}

void RouteSizes::refresh() { changed(lastFinite_); }

void RouteSizes::follow(RouteStack* stack) {
  for (auto& c : connections_) disconnect(c);
  connections_.clear();
  stack_ = stack;
  interpolation_.reset();
  settled_ = nullptr;
  top_ = nullptr;
  if (!stack) return;
  connections_.push_back(
      connect(stack, &RouteStack::routeAdded, this, [this](Route* r) { added(r); }));
  connections_.push_back(connect(stack, &RouteStack::topChanged, this, [this] { topChanged(); }));
  for (Route* r : stack->routes()) watchDrag(r);
  top_ = stack->top();
  settled_ = top_;
  refresh();
}

void RouteSizes::watchDrag(Route* route) {
  // A drag back: the height follows the dragged page from the page below's (0) to the height
  // showing now (1).
  QPointer<Route> r(route);
  auto dragging = std::make_shared<bool>(false);
  // frameChanged also comes on frames that start or end no drag, so the shared flag keeps the last
  // dragging state and only a flip of it switches the interpolation.
  connections_.push_back(connect(route, &Route::frameChanged, this, [this, r, dragging] {
    if (!r || r->dragging() == *dragging) {
      if (interpolation_ && interpolation_->drag && interpolation_->driver == r)
        changed(lastFinite_);
      return;
    }
    *dragging = r->dragging();
    if (*dragging) {
      const double now = height();
      QPointer<Route> below(r->previous());
      Interpolation i;
      i.driver = r;
      i.begin = [this, below] { return measure(below); };
      i.end = [now] { return now; };
      i.drag = true;
      interpolate(std::move(i));
    } else if (interpolation_ && interpolation_->drag && interpolation_->driver == r) {
      settle(stack_ ? stack_->top() : nullptr);
    }
  }));
}

void RouteSizes::added(Route* route) {
  watchDrag(route);
  // A page that measures itself anew moves the height when it is the one showing.
  if (QQuickItem* page = route->page())
    connections_.push_back(
        connect(page, &QQuickItem::implicitHeightChanged, this, &RouteSizes::refresh));
  // A route already at rest has no entrance to follow; its height applies at once if it is the
  // current one.
  if (route->animation().status() == AnimationStatus::completed) {
    if (route->isCurrent()) settle(route);
    return;
  }
  const double from = height();
  QPointer<Route> r(route);
  Interpolation i;
  i.driver = r;
  i.begin = [from] { return from; };
  // Looked up at each frame: a page that measures itself while it arrives is followed.
  i.end = [this, r] { return measure(r); };
  i.curve = curves::easeInOutCubic();
  interpolate(std::move(i));
  watchStatus(route, [this, r] {
    if (!r) return true;
    const AnimationStatus s = r->animation().status();
    if (s == AnimationStatus::completed) {
      // A newer push, pop or drag may have taken over the interpolation, and then this entrance
      // must not end it.
      if (r->isCurrent() && interpolation_ && interpolation_->driver == r) settle(r);
      return true;
    }
    return s == AnimationStatus::dismissed;
  });
}

void RouteSizes::topChanged() {
  Route* now = stack_ ? stack_->top() : nullptr;
  QPointer<Route> was = top_;
  top_ = now;
  // A page above `now` is leaving: the height goes back to `now`'s.
  if (was && now && was != now && was->popped()) uncover(now, was);
}

void RouteSizes::uncover(Route* route, Route* popped) {
  // The drag's interpolation already moves the height with this page, and the end of the drag
  // settles it.
  if (interpolation_ && interpolation_->drag && interpolation_->driver == popped) return;
  if (!route->isCurrent()) return;
  if (popped->animation().status() == AnimationStatus::dismissed) {
    settle(route);
    return;
  }
  // RouteStack::pop changes the top before it starts the exit, so this is where the page stood
  // when popped: 1 at rest, less when an entrance or a drag was cut short. Progress then falls to
  // 0, which is why begin is the uncovered page.
  const double v = popped->progress();
  const double showing = height();
  QPointer<Route> r(route);
  QPointer<Route> p(popped);
  Interpolation i;
  i.driver = p;
  i.begin = [this, r] { return measure(r); };
  if (v >= 1) {
    i.end = [showing] { return showing; };
    i.curve = curves::easeInOutCubic();
  } else {
    // Mid-way (a released drag): linear, so the height continues from where it stands.
    i.end = [this, r, showing, v] { return lerpEnd(measure(r), showing, v); };
  }
  interpolate(std::move(i));
  watchStatus(popped, [this, r, p] {
    if (!p || p->animation().status() != AnimationStatus::dismissed) return !p;
    if (r && r->isCurrent() && interpolation_ && interpolation_->driver == p) settle(r);
    return true;
  });
}

void RouteSizes::watchStatus(Route* route, std::function<bool()> onStatus) {
  // Shared because connect returns the handle only after the lambda has captured it.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(route, &Route::statusChanged, this, [onStatus, connection] {
    if (onStatus()) QObject::disconnect(*connection);
  });
}

void RouteSizes::settle(Route* route) {
  const double before = lastFinite_;
  interpolation_.reset();
  settled_ = route;
  changed(before);
}

void RouteSizes::interpolate(Interpolation interpolation) {
  const double before = lastFinite_;
  // Copied first, since the move below empties interpolation.
  QPointer<Route> driver = interpolation.driver;
  interpolation_ = std::move(interpolation);
  if (driver) {
    // Every frame of the driving route moves the height.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(driver, &Route::frameChanged, this, [this, driver, connection] {
      // Another driver has taken over, so this connection to the old one removes itself.
      if (!interpolation_ || interpolation_->driver != driver) {
        QObject::disconnect(*connection);
        return;
      }
      changed(lastFinite_);
    });
  }
  changed(before);
}

}  // namespace tw::ui

#include "moc_route_sizes.cpp"
