// RouteStack: a navigator's stack of routes: push (pages by window class, with the wide page's
// bounded re-push), pop with its veto, removal, Back, the user-gesture flag and the waits for a
// route to settle.
#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

#include "ui/navigation/route.h"

namespace tw::ui {

class FrameClock;

class RouteStack : public QObject {
  Q_OBJECT

 public:
  // A wide page that keeps vanishing without a pop is brought back at most this often.
  static constexpr int kMaxRepushes = 3;

  explicit RouteStack(FrameClock& clock, QObject* parent = nullptr);
  ~RouteStack() override;

  FrameClock& clock() const { return clock_; }
  const std::vector<Route*>& routes() const { return routes_; }
  // The topmost route that has not been popped, or null.
  Route* top() const;
  int count() const;

  // Takes the route (made on this stack) and starts its entrance. Returns it.
  Route* push(Route* route);
  // A first route shown at rest, without an entrance.
  Route* add(Route* route);
  // A page by window class: a sliding page in a compact window; in a wide one a fading page
  // that is pushed again after the frame when it leaves without a pop, as long as `callerAlive`
  // holds, it was not removed on purpose and the re-push budget lasts. `payload` tells the host
  // what to show; the callback gets the result of whichever page the user finally closes.
  Route* pushPage(bool compact, const QVariant& payload, ResultCallback onResult = {},
                  std::function<bool()> callerAlive = {});

  bool canPop() const;
  // Pops the top route with the result; false when it is the first or already popped.
  bool pop(const RouteResult& result = std::nullopt);
  // Pops the top route unless its pop guard refuses; `done` hears whether it popped.
  void maybePop(std::function<void(bool)> done = {});
  // Back: the nested stack of the top route first, then this stack. True when handled.
  // `askFirst`: at the root, the first route's pop scope still hears a request nothing can pop
  // (the shell closes the window from there).
  bool handleBack(bool askFirst = false);
  // Takes a route out at once without a pop. A route removed on purpose (sign-out) is never
  // brought back; otherwise a wide page returns after the frame.
  void remove(Route* route, bool onPurpose);
  // Removes every route above the first, on purpose.
  void removeAbove(Route* keep);

  // Runs once after the next frame of the clock.
  void postFrame(std::function<void()> callback);

  void startUserGesture();
  void stopUserGesture();
  bool userGestureInProgress() const { return gestures_ > 0; }

  // With tickers disabled (an offstage navigator) route animations stay muted.
  void setTickersEnabled(bool enabled);
  bool tickersEnabled() const { return tickersEnabled_; }
  void setMotionDisabled(bool disabled) { motionDisabled_ = disabled; }
  bool motionDisabled() const { return motionDisabled_; }

  // A stack of pages inside a sheet, and the route that shows it.
  bool isSheetPages() const { return sheetPages_; }
  void setSheetPages(bool sheetPages) { sheetPages_ = sheetPages; }
  Route* hostRoute() const { return hostRoute_; }
  void setHostRoute(Route* route) { hostRoute_ = route; }

  // The route and the routes carrying it out through sheet page stacks.
  static std::vector<Route*> routesCarrying(Route* route);
  static bool isRouteArriving(Route* route);
  // Calls back once every route carrying `route` has stopped moving (in order, innermost first).
  static void whenRouteSettled(Route* route, std::function<void()> callback);

 signals:
  void routeAdded(tw::ui::Route* route);
  void routeRemoved(tw::ui::Route* route);
  void userGestureChanged();
  void topChanged();

 private:
  friend class Route;
  void relink();
  void finishPopped(Route* route);
  void takeOut(Route* route);
  struct WideRequest;
  Route* pushWide(const std::shared_ptr<WideRequest>& request);

  FrameClock& clock_;
  std::vector<Route*> routes_;
  int gestures_ = 0;
  bool tickersEnabled_ = true;
  bool motionDisabled_ = false;
  bool sheetPages_ = false;
  QPointer<Route> hostRoute_;
  QPointer<Route> lastTop_;
};

}  // namespace tw::ui
