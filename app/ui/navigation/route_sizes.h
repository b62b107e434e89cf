// RouteSizes: how tall a resizable navigator is: the height of the page on top at rest, and a
// smooth change from the old page's height to the new one's while a page is pushed, popped or
// dragged back, always starting from the height showing at that moment.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/motion/curve.h"
#include "ui/navigation/navigator.h"

namespace tw::ui {

class RouteStack;
class Route;

class RouteSizes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The navigator whose pages set the height.
  Q_PROPERTY(
      tw::ui::Navigator* navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged FINAL)
  // The height to take; 0 before any page reported one.
  Q_PROPERTY(double height READ height NOTIFY heightChanged FINAL)

 public:
  explicit RouteSizes(QObject* parent = nullptr);
  // Tests follow a stack directly and measure routes themselves (a non-positive or infinite
  // height means "not measured yet").
  RouteSizes(RouteStack& stack, std::function<double(Route*)> measure, QObject* parent = nullptr);
  ~RouteSizes() override;

  Navigator* navigator() const { return navigator_; }
  void setNavigator(Navigator* navigator);
  double height() const;

  // A page measured itself anew.
  Q_INVOKABLE void refresh();

  // The end E with lerp(begin, E, t) = current.
  static double lerpEnd(double begin, double current, double t);

 signals:
  void navigatorChanged();
  void heightChanged();

 private:
  struct Interpolation {
    QPointer<Route> driver;
    std::function<double()> begin;
    std::function<double()> end;
    Curve curve;
    bool drag = false;
  };

  void follow(RouteStack* stack);
  void added(Route* route);
  void topChanged();
  void uncover(Route* route, Route* popped);
  void settle(Route* route);
  void interpolate(Interpolation interpolation);
  void watchStatus(Route* route, std::function<bool()> onStatus);
  void watchDrag(Route* route);
  double measure(Route* route) const;
  double raw() const;
  void changed(double before);

  std::function<double(Route*)> measure_;
  QPointer<Navigator> navigator_;
  QPointer<RouteStack> stack_;
  QPointer<Route> settled_;
  QPointer<Route> top_;
  std::optional<Interpolation> interpolation_;
  mutable double lastFinite_ = 0;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace tw::ui
