// Route: one entry of a navigator's stack (a page, a sheet or an open container) with its
// animation, its place among its neighbours, its drag-back state and the per-frame values that
// its frame in QML binds to.
#pragma once

#include <QObject>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>
#include <memory>
#include <optional>

#include "ui/navigation/container_transform.h"
#include "ui/navigation/page_transitions.h"
#include "ui/navigation/route_animation.h"

namespace tw::ui {

class RouteStack;

enum class RouteKind {
  page,         // compact page: shared-axis slide, drag-back
  desktopPage,  // wide page: cross-fade, drag-back
  sheetPage,    // page inside a sheet's own navigator
  snapSheet,    // bottom sheet on springs
  sideSheet,    // sheet sliding in from the trailing edge
  formSheet,    // centred card with the alert motion
  container,    // open container page
};

namespace RouteKindQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(RouteKind)
enum Value { Page, DesktopPage, SheetPage, SnapSheet, SideSheet, FormSheet, Container };
Q_ENUM_NS(Value)
}  // namespace RouteKindQml

using RouteResult = std::optional<QVariant>;
using ResultCallback = std::function<void(const RouteResult&)>;

class Route : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("routes are made by a navigator")
  Q_PROPERTY(int kind READ kindValue CONSTANT FINAL)
  Q_PROPERTY(double progress READ progress NOTIFY frameChanged FINAL)
  Q_PROPERTY(double secondary READ secondary NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool dragging READ dragging NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool current READ isCurrent NOTIFY currentChanged FINAL)
  Q_PROPERTY(bool popped READ popped NOTIFY frameChanged FINAL)
  // Shared-axis values (compact and sheet pages).
  Q_PROPERTY(double outerOffset READ outerOffset NOTIFY frameChanged FINAL)
  Q_PROPERTY(double outerFade READ outerFade NOTIFY frameChanged FINAL)
  Q_PROPERTY(double backdrop READ backdrop NOTIFY frameChanged FINAL)
  Q_PROPERTY(double innerOffset READ innerOffset NOTIFY frameChanged FINAL)
  Q_PROPERTY(double innerFade READ innerFade NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool innerFill READ innerFill NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool ignorePointers READ ignorePointers NOTIFY frameChanged FINAL)
  // The drag-back slide in page widths toward the trailing side (0 unless dragging back).
  Q_PROPERTY(double dragOffset READ dragOffset NOTIFY frameChanged FINAL)
  // Whether the page sits on the page colour (false while a full page is dragged back, true
  // only then for a page inside a sheet).
  Q_PROPERTY(bool opaqueBox READ opaqueBox NOTIFY frameChanged FINAL)
  // The desktop fade, the side sheet's eased entrance, the barrier's share of its colour, and
  // the form card's scale and fade.
  Q_PROPERTY(double fade READ fade NOTIFY frameChanged FINAL)
  Q_PROPERTY(double sideProgress READ sideProgress NOTIFY frameChanged FINAL)
  Q_PROPERTY(double barrier READ barrier NOTIFY frameChanged FINAL)
  Q_PROPERTY(double alertScale READ alertScale NOTIFY frameChanged FINAL)
  Q_PROPERTY(double alertFade READ alertFade NOTIFY frameChanged FINAL)
  // The animation of a sheet opened right above this route (0 without one).
  Q_PROPERTY(double cover READ cover NOTIFY coverChanged FINAL)
  // The open container: eased progress, the page's fade, and settled (completed or dragged back).
  Q_PROPERTY(double containerProgress READ containerProgress NOTIFY frameChanged FINAL)
  Q_PROPERTY(double containerFade READ containerFade NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool containerSettled READ containerSettled NOTIFY frameChanged FINAL)

 public:
  Route(RouteKind kind, RouteStack& stack, QObject* parent = nullptr);
  ~Route() override;

  RouteKind kind() const { return kind_; }
  int kindValue() const { return static_cast<int>(kind_); }
  RouteStack& stack() const { return stack_; }
  RouteAnimation& animation() { return *animation_; }
  const RouteAnimation& animation() const { return *animation_; }
  static std::int64_t forwardUs(RouteKind kind);
  static std::int64_t reverseUs(RouteKind kind);
  bool isPage() const {
    return kind_ == RouteKind::page || kind_ == RouteKind::desktopPage ||
           kind_ == RouteKind::sheetPage || kind_ == RouteKind::container;
  }
  bool isSheet() const {
    return kind_ == RouteKind::snapSheet || kind_ == RouteKind::sideSheet ||
           kind_ == RouteKind::formSheet;
  }
  bool dragsBack() const { return kind_ != RouteKind::snapSheet && kind_ != RouteKind::formSheet; }

  double progress() const { return animation_->value(); }
  double secondary() const;
  bool dragging() const { return dragging_; }
  bool isCurrent() const;
  bool isFirst() const;
  bool popped() const { return popped_; }
  bool overSettled() const { return overSettled_; }
  Route* previous() const { return previous_; }
  Route* next() const { return next_; }

  SharedAxisFrame sharedAxis() const;
  double outerOffset() const { return sharedAxis().outerOffset; }
  double outerFade() const { return sharedAxis().outerFade; }
  double backdrop() const { return sharedAxis().backdrop; }
  double innerOffset() const { return sharedAxis().innerOffset; }
  double innerFade() const { return sharedAxis().innerFade; }
  bool innerFill() const { return sharedAxis().innerFill; }
  bool ignorePointers() const { return sharedAxis().ignorePointers; }
  double dragOffset() const { return dragging_ ? dragBackOffset(progress()) : 0.0; }
  bool opaqueBox() const { return kind_ == RouteKind::sheetPage ? dragging_ : !dragging_; }
  double fade() const { return progress(); }
  double sideProgress() const;
  double barrier() const;
  double alertScale() const;
  double alertFade() const;
  double cover() const;
  double containerProgress() const;
  double containerFade() const;
  bool containerSettled() const;
  bool containerClosing() const { return containerPhase_.closing(); }
  // The container's window now (the whole box once settled), the closed element's scale in it
  // and the window's corner radius; bindings list containerProgress to follow them.
  Q_INVOKABLE QRectF containerWindow(const QRectF& closed, const QRectF& full) const;
  Q_INVOKABLE double containerScale(const QRectF& closed, const QRectF& full) const;
  Q_INVOKABLE double containerRadius(double closedRadius) const;

  // What the navigator's host shows for this route.
  const QVariant& payload() const { return payload_; }
  void setPayload(const QVariant& payload) { payload_ = payload; }
  // The page item, kept by the navigator that shows this route.
  QQuickItem* page() const { return page_; }
  void setPage(QQuickItem* page) { page_ = page; }
  // A navigator inside this route's page (a sheet's own page stack), or null.
  RouteStack* nested() const;
  void setNested(RouteStack* nested);

  // Called once with the result when the route is popped, or with nothing when it goes without
  // a pop.
  void setResultCallback(ResultCallback callback) { onResult_ = std::move(callback); }
  // Called when the route leaves its stack without having been popped; `onPurpose` tells a
  // removal that must not bring the page back.
  void setDroppedCallback(std::function<void(bool onPurpose)> callback) {
    onDropped_ = std::move(callback);
  }
  // A pop veto: asked before Back or a barrier pops this route; answers through the callback.
  using PopGuard = std::function<void(std::function<void(bool allow)>)>;
  void setPopGuard(PopGuard guard) { popGuard_ = std::move(guard); }
  const PopGuard& popGuard() const { return popGuard_; }
  // A dismiss hook (a nested page stack): called instead of popping on a barrier tap.
  void setDismissHandler(std::function<void()> handler) { dismissHandler_ = std::move(handler); }
  const std::function<void()>& dismissHandler() const { return dismissHandler_; }
  // The same from QML; a non-function clears it.
  Q_INVOKABLE void setDismissCallback(const QJSValue& callback);

  // Layers Back closes before the route itself pops (a page's open search): the newest entry
  // goes first and is told through its callback.
  std::uint64_t addLocalHistory(std::function<void()> onRemove);
  // Takes an entry away without telling it.
  void removeLocalHistory(std::uint64_t id);
  bool hasLocalHistory() const { return !localHistory_.empty(); }
  // Removes and tells the newest entry; false when there is none.
  bool popLocalHistory();

  // Drag-back, in page widths (positive toward the back direction).
  bool canDragBack() const;
  void startDragBack();
  void updateDragBack(double delta);
  void endDragBack(double velocity);
  void abortDragBack();

  // The entrance and exit; a snap sheet replaces them with its springs.
  virtual void startEntrance();
  virtual void startExit();

 signals:
  void frameChanged();
  void currentChanged();
  void coverChanged();
  void statusChanged();
  // The route left its stack; its frame and page go with it.
  void removed();
  // The primary, secondary or cover animation started or stopped running.
  void motionChanged();

 private:
  friend class RouteStack;
  void linkPrevious(Route* previous);
  void linkNext(Route* next);
  void watchSecondary(Route* next);
  void finishDragBack();
  void complete(const RouteResult& result);
  void setCoverDriver(Route* driver);
  void onAnimationStatus();

  RouteKind kind_;
  RouteStack& stack_;
  std::unique_ptr<RouteAnimation> animation_;
  AnimationStatus primaryPhase_ = AnimationStatus::dismissed;
  AnimationStatus secondaryPhase_ = AnimationStatus::dismissed;
  QPointer<Route> previous_;
  QPointer<Route> next_;
  QPointer<Route> secondarySource_;
  std::uint64_t secondaryValueId_ = 0, secondaryStatusId_ = 0;
  QPointer<Route> coverDriver_;  // the sheet right above, whose animation is this cover
  QPointer<Route> coverOf_;      // the route whose cover this sheet drives
  std::uint64_t coverId_ = 0, coverStatusId_ = 0;
  bool dragging_ = false;
  bool dragSettled_ = false;  // a dragged-back container stays settled
  ContainerPhase containerPhase_;
  bool overSettled_ = false;
  bool popped_ = false;
  bool completed_ = false;
  bool present_ = false;     // in its stack
  double alertFrozen_ = -1;  // the form card's scale, frozen when its exit begins
  QVariant payload_;
  QPointer<QQuickItem> page_;
  QPointer<RouteStack> nested_;
  ResultCallback onResult_;
  std::function<void(bool)> onDropped_;
  PopGuard popGuard_;
  std::function<void()> dismissHandler_;
  std::uint64_t finishId_ = 0;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> localHistory_;
  std::uint64_t nextLocalId_ = 1;
};

}  // namespace tw::ui
