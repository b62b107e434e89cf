// RouteHeldViewModel: the base of a monitoring page's view model, whose list updates go through
// its route's motion hold: applied at once while nothing moves, else only the newest waits and
// runs once the route has settled. Without a hold (a page outside a navigator, a test) every
// update runs at once.
#pragma once

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "ui/navigation/route_motion_hold.h"
#include "viewkit/view_model.h"

namespace tw::monitoring {

class RouteHeldViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ANONYMOUS
  // The page's route hold: list updates wait while the route moves.
  Q_PROPERTY(tw::ui::RouteMotionHold* routeHold READ routeHold WRITE setRouteHold NOTIFY
                 routeHoldChanged FINAL)

 public:
  ui::RouteMotionHold* routeHold() const { return hold_; }
  void setRouteHold(ui::RouteMotionHold* hold);

 signals:
  void routeHoldChanged();

 protected:
  using ViewModel::ViewModel;
  // Runs `update` now, or once the route has settled; a held one that runs after this view
  // model went does nothing.
  void runHeld(std::function<void()> update);
  bool hasHold() const { return !hold_.isNull(); }

 private:
  QPointer<ui::RouteMotionHold> hold_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::monitoring
