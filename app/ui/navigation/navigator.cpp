/*
 * Keeps a tree of items in step with a route stack. A push packs the page component, its
 * properties and the options into a route's payload and hands the route to the stack; the stack's
 * routeAdded signal then runs showRoute, which builds the frame for the route's kind and the page
 * inside it. Pops and back presses only ask the stack, and dropRoute takes the frame away once
 * routeRemoved arrives. The map shown_ ties routes to their frames, and a frame owns its page.
 */
#include "ui/navigation/navigator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

#include "ui/layout/layout_context.h"
#include "ui/layout/sheet_scopes.h"
#include "ui/motion/animation_driver_frame_clock.h"
#include "ui/navigation/route_frame.h"
#include "ui/navigation/ticker_gate.h"
#include "ui/sheet/snap_sheet_route.h"

namespace tw::ui {

namespace {

const char* frameFile(RouteKind kind) {
  switch (kind) {
    case RouteKind::snapSheet:
      return "SnapSheetFrame.qml";
    case RouteKind::sideSheet:
      return "SideSheetFrame.qml";
    case RouteKind::formSheet:
      return "FormSheetFrame.qml";
    case RouteKind::container:
      return "OpenContainerFrame.qml";
    default:
      return "PageRouteFrame.qml";
  }
}

LayoutContextAttached* layoutOf(QQuickItem* item) {
  return qobject_cast<LayoutContextAttached*>(qmlAttachedPropertiesObject<LayoutContext>(item));
}

}  // namespace

Navigator::Navigator(QQuickItem* parent)
    : QQuickItem(parent), ownClock_(std::make_unique<AnimationDriverFrameClock>()) {
  clock_ = ownClock_.get();
  init();
}

Navigator::Navigator(FrameClock& clock, QQuickItem* parent) : QQuickItem(parent), clock_(&clock) {
  init();
}

void Navigator::init() {
  stack_ = std::make_unique<RouteStack>(*clock_);
  setFlag(ItemIsFocusScope);
  setClip(false);
  connect(stack_.get(), &RouteStack::routeAdded, this, &Navigator::showRoute);
  connect(stack_.get(), &RouteStack::routeRemoved, this, &Navigator::dropRoute);
  connect(stack_.get(), &RouteStack::topChanged, this, &Navigator::depthChanged);
  connect(stack_.get(), &RouteStack::userGestureChanged, this, &Navigator::userGestureChanged);
  // A navigator in a page not shown (or in a hidden window) keeps its routes still.
  tickers_ = std::make_unique<TickerGate>(
      this, [this](bool enabled) { stack_->setTickersEnabled(enabled); });
}

// The order matters. The ticker gate goes first because its callback uses the stack, the host
// route forgets this stack only if it still points to it, and the frames go before the stack
// because they show routes that it holds.
Navigator::~Navigator() {
  tickers_.reset();
  if (hostRoute_ && hostRoute_->nested() == stack_.get()) hostRoute_->setNested(nullptr);
  for (auto& [route, frame] : shown_) delete frame.data();
  shown_.clear();
  stack_.reset();
}

void Navigator::setInitialPage(QQmlComponent* page) {
  if (initialPage_ == page) return;
  initialPage_ = page;
  emit initialPageChanged();
}

void Navigator::setSheetPages(bool sheetPages) {
  if (stack_->isSheetPages() == sheetPages) return;
  stack_->setSheetPages(sheetPages);
  emit sheetPagesChanged();
}

void Navigator::componentComplete() {
  QQuickItem::componentComplete();
  // A navigator inside another route's frame registers its stack as that route's nested one; the
  // stack learns of its host only when it holds sheet pages, so sheetPages has to be set by now.
  if (RouteFrame* frame = RouteFrame::of(parentItem()); frame && frame->route()) {
    hostRoute_ = frame->route();
    if (stack_->isSheetPages()) stack_->setHostRoute(hostRoute_);
    hostRoute_->setNested(stack_.get());
  }
  if (initialPage_) {
    auto* layout = layoutOf(this);
    const bool compact = layout && layout->isMobileView();
    const RouteKind kind = stack_->isSheetPages() ? RouteKind::sheetPage
                           : compact              ? RouteKind::page
                                                  : RouteKind::desktopPage;
    // Built here rather than in a setter, since the QML properties are all assigned by now. Sheet
    // pages win over the window class: a compact sheet navigator still gets a sheetPage.
    auto* route = new Route(kind, *stack_);
    route->setPayload(payloadFor(initialPage_, initialProperties_, {}));
    stack_->add(route);
  }
}

QVariant Navigator::payloadFor(QQmlComponent* page, const QVariantMap& properties,
                               const QVariantMap& options) const {
  // Options go in first, so an option named "component" or "properties" is overwritten and cannot
  // replace the real page.
  QVariantMap payload = options;
  payload.insert("component", QVariant::fromValue(page));
  payload.insert("properties", properties);
  return payload;
}

void Navigator::syncMotion() {
  if (auto* layout = layoutOf(this)) stack_->setMotionDisabled(layout->disableAnimations());
}

// Wraps a script function as a result callback, or gives an empty one if the value is not
// callable. The result may arrive after the navigator is gone; the guarded pointer then yields no
// engine and the function is not called.
ResultCallback Navigator::jsCallback(const QJSValue& onResult) {
  if (!onResult.isCallable()) return {};
  QPointer<Navigator> self(this);
  return [self, onResult](const RouteResult& result) {
    QJSValue cb = onResult;
    QQmlEngine* engine = self ? qmlEngine(self) : nullptr;
    if (!engine) return;
    cb.call({result ? engine->toScriptValue(*result) : QJSValue(QJSValue::UndefinedValue)});
  };
}

Route* Navigator::push(QQmlComponent* page, const QVariantMap& properties,
                       const QJSValue& onResult) {
  auto* layout = layoutOf(this);
  return pushPage(layout && layout->isMobileView(), page, properties, onResult, this);
}

Route* Navigator::pushPage(bool compact, QQmlComponent* page, const QVariantMap& properties,
                           const QJSValue& onResult, QQuickItem* caller,
                           const QVariantMap& options) {
  if (!page) return nullptr;
  syncMotion();
  // The container needs both a compact window and a rectangle with an area: a closedRect of width
  // 0 falls through to the ordinary page.
  if (compact && options.value("closedRect").toRectF().isValid() &&
      !options.value("closedRect").toRectF().isEmpty()) {
    return pushRoute(static_cast<int>(RouteKind::container), page, properties, onResult, options);
  }
  // Held as a guarded pointer, so the stack can ask later whether the item that opened the page
  // still exists; with no caller the navigator itself stands in.
  QPointer<QQuickItem> opener(caller ? caller : this);
  return stack_->pushPage(compact, payloadFor(page, properties, options), jsCallback(onResult),
                          [opener] { return !opener.isNull(); });
}

Route* Navigator::pushRoute(int kind, QQmlComponent* page, const QVariantMap& properties,
                            const QJSValue& onResult, const QVariantMap& options) {
  // The kind comes from QML as a plain int. The check takes container as the highest value, so a
  // kind placed after it in the enum would be refused.
  if (!page || kind < 0 || kind > static_cast<int>(RouteKind::container)) return nullptr;
  // Has to run before the route is made: the Route constructor copies the stack's motion setting
  // into its animation.
  syncMotion();
  const auto k = static_cast<RouteKind>(kind);
  Route* route;
  if (k == RouteKind::snapSheet) {
    std::vector<double> detents;
    for (const QVariant& d : options.value("detents").toList()) detents.push_back(d.toDouble());
    route = new SnapSheetRoute(*stack_, detents);
  } else {
    route = new Route(k, *stack_);
  }
  // Payload and callback are set before the push, because showRoute reads the payload when the
  // stack announces the route and shows nothing without a component.
  route->setPayload(payloadFor(page, properties, options));
  route->setResultCallback(jsCallback(onResult));
  return stack_->push(route);
}

bool Navigator::pop(const QVariant& result) {
  // An invalid variant, as from pop() without arguments, means no result, which the script
  // callback sees as undefined.
  return stack_->pop(result.isValid() ? RouteResult(result) : std::nullopt);
}

void Navigator::maybePop() { stack_->maybePop(); }

bool Navigator::handleBack() { return stack_->handleBack(Navigator::of(this) == nullptr); }

// A dismiss hook takes over completely, even for a route that is not on top; without one only the
// current route is popped, so a tap on a covered route's barrier does nothing.
void Navigator::dismiss(Route* route) {
  if (!route || route->popped()) return;
  if (route->dismissHandler()) {
    route->dismissHandler()();
    return;
  }
  if (route->isCurrent()) stack_->maybePop();
}

void Navigator::popToFirst() {
  if (!stack_->routes().empty()) stack_->removeAbove(stack_->routes().front());
}

RouteFrame* Navigator::frameOf(Route* route) const {
  auto it = shown_.find(route);
  return it == shown_.end() ? nullptr : it->second.data();
}

Navigator* Navigator::of(QQuickItem* item) {
  for (QQuickItem* i = item ? item->parentItem() : nullptr; i; i = i->parentItem()) {
    if (auto* n = qobject_cast<Navigator*>(i)) return n;
  }
  return nullptr;
}

QUrl Navigator::frameUrl(RouteKind kind) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Ui/") + QLatin1String(frameFile(kind)));
}

// One component per kind is loaded and kept as a child of the navigator. Without an engine nothing
// is stored, so a later call tries again.
QQmlComponent* Navigator::frameComponent(RouteKind kind) {
  auto it = frames_.find(kind);
  if (it != frames_.end()) return it->second;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return nullptr;
  auto* component = new QQmlComponent(engine, frameUrl(kind), this);
  frames_[kind] = component;
  return component;
}

void Navigator::showRoute(Route* route) {
  const QVariantMap payload = route->payload().toMap();
  auto* page = payload.value("component").value<QQmlComponent*>();
  QQmlComponent* frameType = frameComponent(route->kind());
  if (!frameType || !page) return;
  if (frameType->isError()) {
    qWarning().noquote() << frameType->errorString();
    return;
  }
  QQmlContext* context = qmlContext(this);
  // Creation is split in two so that the route, navigator and options are in place before
  // completeCreate() finishes the frame's bindings and its completion handlers run.
  QObject* made = frameType->beginCreate(context);
  auto* frame = qobject_cast<RouteFrame*>(made);
  if (!frame) {
    delete made;
    return;
  }
  frame->setParent(this);
  frame->setParentItem(this);
  frame->setRoute(route);
  frame->setNavigator(this);
  frame->setProperty("options", payload);
  frameType->completeCreate();
  shown_[route] = frame;

  // The page is made in the context its component was declared in, so that ids and properties from
  // there resolve; the navigator's own context is the fallback.
  QQmlContext* pageContext = page->creationContext() ? page->creationContext() : context;
  QObject* object = page->beginCreate(pageContext);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    delete object;
    qWarning("A route's page must be an Item");
    return;
  }
  // The QObject parent gives the frame ownership of the page, while the item parent places it in
  // the frame's content; both are needed.
  item->setParent(frame);
  item->setParentItem(frame->content());
  const QVariantMap properties = payload.value("properties").toMap();
  // Initial properties are set between the two creation steps, so the page's completion handlers
  // already see them.
  if (!properties.isEmpty()) page->setInitialProperties(item, properties);
  page->completeCreate();
  QQmlProperty(item, "anchors.fill").write(QVariant::fromValue(frame->content()));
  route->setPage(item);
  frame->setPage(item);
  if (route->isCurrent()) item->forceActiveFocus();
  emit depthChanged();
}

void Navigator::dropRoute(Route* route) {
  auto it = shown_.find(route);
  if (it == shown_.end()) return;
  // The frame leaves the scene at once but is deleted later, so that a handler inside it that
  // caused the removal can still return. Focus then moves to the page now on top.
  if (RouteFrame* frame = it->second) {
    frame->setVisible(false);
    frame->setParentItem(nullptr);
    frame->deleteLater();
  }
  shown_.erase(it);
  if (Route* top = stack_->top(); top && top->page()) top->page()->forceActiveFocus();
  emit depthChanged();
}

}  // namespace tw::ui

#include "moc_navigator.cpp"
