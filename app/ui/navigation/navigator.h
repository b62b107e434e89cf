// Navigator: the item that shows a route stack: one frame per route, stacked in order, each
// holding the route's page; pages, sheets and form cards are pushed here and popped from here.
#pragma once

#include <QColor>
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>

#include "ui/navigation/route_stack.h"

namespace tw::ui {

class FrameClock;
class RouteFrame;
class TickerGate;

class Navigator : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The first page, shown at rest; its properties.
  Q_PROPERTY(QQmlComponent* initialPage READ initialPage WRITE setInitialPage NOTIFY
                 initialPageChanged FINAL)
  Q_PROPERTY(
      QVariantMap initialProperties MEMBER initialProperties_ NOTIFY initialPageChanged FINAL)
  // A navigator of the pages inside a sheet: sheets opened from its pages go to the navigator
  // holding the sheet.
  Q_PROPERTY(bool sheetPages READ sheetPages WRITE setSheetPages NOTIFY sheetPagesChanged FINAL)
  Q_PROPERTY(int depth READ depth NOTIFY depthChanged FINAL)
  Q_PROPERTY(bool canPop READ canPop NOTIFY depthChanged FINAL)
  Q_PROPERTY(tw::ui::Route* topRoute READ topRoute NOTIFY depthChanged FINAL)
  Q_PROPERTY(bool userGestureInProgress READ userGestureInProgress NOTIFY userGestureChanged FINAL)

 public:
  explicit Navigator(QQuickItem* parent = nullptr);
  // Tests hand in a clock of their own; it must outlive the navigator.
  explicit Navigator(FrameClock& clock, QQuickItem* parent = nullptr);
  ~Navigator() override;

  RouteStack& stack() { return *stack_; }
  QQmlComponent* initialPage() const { return initialPage_; }
  void setInitialPage(QQmlComponent* page);
  bool sheetPages() const { return stack_->isSheetPages(); }
  void setSheetPages(bool sheetPages);
  int depth() const { return stack_->count(); }
  bool canPop() const { return stack_->canPop(); }
  Route* topRoute() const { return stack_->top(); }
  bool userGestureInProgress() const { return stack_->userGestureInProgress(); }

  // A page by this navigator's window class (compact: sliding page; wide: fading page that
  // comes back if dropped). `onResult` is called with the result, undefined when none. On a
  // compact window, options with a "closedRect" (in the window, with "closedRadius" and
  // "closedColor") grow the page out of that rectangle as an open container.
  Q_INVOKABLE tw::ui::Route* push(QQmlComponent* page, const QVariantMap& properties = {},
                                  const QJSValue& onResult = QJSValue());
  Q_INVOKABLE tw::ui::Route* pushPage(bool compact, QQmlComponent* page,
                                      const QVariantMap& properties = {},
                                      const QJSValue& onResult = QJSValue(),
                                      QQuickItem* caller = nullptr,
                                      const QVariantMap& options = {});
  // Any route kind (RouteKind); options: "detents" (list of fractions), "backgroundColor",
  // "sheetType" (SheetType for the content).
  Q_INVOKABLE tw::ui::Route* pushRoute(int kind, QQmlComponent* page,
                                       const QVariantMap& properties = {},
                                       const QJSValue& onResult = QJSValue(),
                                       const QVariantMap& options = {});
  Q_INVOKABLE bool pop(const QVariant& result = QVariant());
  Q_INVOKABLE void maybePop();
  // Back or Escape: the innermost navigator that can go back does.
  Q_INVOKABLE bool handleBack();
  // A barrier tap: the route's dismiss hook, else a pop the page may refuse.
  Q_INVOKABLE void dismiss(tw::ui::Route* route);
  // Removes every page above the first on purpose (sign-out): none of them comes back.
  Q_INVOKABLE void popToFirst();
  // The frame that shows a route, or null.
  RouteFrame* frameOf(Route* route) const;

  // The navigator around an item (not counting the item itself), or null.
  static Navigator* of(QQuickItem* item);
  // The file of the frame that shows routes of a kind.
  static QUrl frameUrl(RouteKind kind);

 signals:
  void initialPageChanged();
  void sheetPagesChanged();
  void depthChanged();
  void userGestureChanged();

 protected:
  void componentComplete() override;

 private:
  void init();
  void showRoute(Route* route);
  void dropRoute(Route* route);
  QQmlComponent* frameComponent(RouteKind kind);
  ResultCallback jsCallback(const QJSValue& onResult);
  void syncMotion();
  QVariant payloadFor(QQmlComponent* page, const QVariantMap& properties,
                      const QVariantMap& options) const;

  std::unique_ptr<FrameClock> ownClock_;
  FrameClock* clock_ = nullptr;
  std::unique_ptr<RouteStack> stack_;
  QPointer<QQmlComponent> initialPage_;
  QVariantMap initialProperties_;
  std::map<RouteKind, QQmlComponent*> frames_;
  std::map<Route*, QPointer<RouteFrame>> shown_;
  QPointer<Route> hostRoute_;
  std::unique_ptr<TickerGate> tickers_;  // last, so it goes first
};

}  // namespace tw::ui
