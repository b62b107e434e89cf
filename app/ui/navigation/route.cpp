/*
 * Holds one entry of a route stack: its animation, its links to the routes beside it, and its
 * result. The route's own progress drives its entrance and exit, while the progress of the route
 * above it, followed through listeners, drives how it recedes; the getters turn both into the
 * values a frame paints. A drag-back takes hold of the same animation, moves it by hand and then
 * lets it settle to either end. A popped route tells the stack it is finished only when its
 * animation has reached dismissed.
 */
#include "ui/navigation/route.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/spring_curve.h"
#include "ui/navigation/route_curves.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {

namespace {

constexpr std::int64_t kMs = 1000;
constexpr std::int64_t kDragSettleUs = 350 * kMs;

// Decides whether a route moves when another comes above it. A page under a desktopPage does,
// since both are page-like; a page under a snapSheet does not and keeps a secondary progress of 0.
bool transitionsBetween(RouteKind from, RouteKind to) {
  auto pageLike = [](RouteKind k) {
    return k == RouteKind::page || k == RouteKind::desktopPage || k == RouteKind::container;
  };
  // An open container grows over the page below, which stays where it is.
  if (to == RouteKind::container) return false;
  if (pageLike(from)) return pageLike(to);
  if (from == RouteKind::sheetPage) return to == RouteKind::sheetPage;
  if (from == RouteKind::snapSheet) return to == RouteKind::snapSheet;
  return false;
}

// Built once on first use; if the spring cannot be made, a default Curve takes its place.
const Curve& alertSpring() {
  static const Curve curve = [] {
    const auto spring = SpringDescription::withDuration(0.275, 0);
    auto made = spring ? SpringCurve::make(*spring, 0.404) : std::nullopt;
    return made ? *made : Curve();
  }();
  return curve;
}

}  // namespace

Route::Route(RouteKind kind, RouteStack& stack, QObject* parent)
    : QObject(parent ? parent : &stack),
      kind_(kind),
      stack_(stack),
      animation_(
          std::make_unique<RouteAnimation>(stack.clock(), forwardUs(kind), reverseUs(kind))) {
  animation_->setMotionDisabled(stack.motionDisabled());
  animation_->addListener([this] { emit frameChanged(); });
  animation_->addStatusListener([this] { onAnimationStatus(); });
}

// Listeners this route put on other routes' animations capture it, so they are removed here; left
// in place they would call into a destroyed object. The route below also stops following this one
// as its cover.
Route::~Route() {
  setCoverDriver(nullptr);
  if (coverOf_ && coverOf_->coverDriver_ == this) coverOf_->setCoverDriver(nullptr);
  watchSecondary(nullptr);
  if (finishId_ != 0) animation_->removeListener(finishId_);
}

std::int64_t Route::forwardUs(RouteKind kind) {
  switch (kind) {
    case RouteKind::page:
    case RouteKind::sheetPage:
      return 450 * kMs;
    case RouteKind::desktopPage:
      return 200 * kMs;
    case RouteKind::snapSheet:
      return 500 * kMs;
    case RouteKind::sideSheet:
      return 300 * kMs;
    case RouteKind::formSheet:
      return 404 * kMs;
    case RouteKind::container:
      return 300 * kMs;
  }
  return 300 * kMs;
}

std::int64_t Route::reverseUs(RouteKind kind) {
  return kind == RouteKind::sideSheet ? 200 * kMs : forwardUs(kind);
}

void Route::setDismissCallback(const QJSValue& callback) {
  if (!callback.isCallable()) {
    dismissHandler_ = nullptr;
    return;
  }
  dismissHandler_ = [callback]() mutable { callback.call(); };
}

RouteStack* Route::nested() const { return nested_; }

void Route::setNested(RouteStack* nested) { nested_ = nested; }

double Route::secondary() const { return secondarySource_ ? secondarySource_->progress() : 0.0; }

bool Route::isCurrent() const { return present_ && stack_.top() == this; }

bool Route::isFirst() const {
  const auto& r = stack_.routes();
  return !r.empty() && r.front() == this;
}

// During a drag the input describes a page at rest, whatever the real progress is, so that the
// shared-axis motion does not add to the drag's own slide.
SharedAxisFrame Route::sharedAxis() const {
  SharedAxisInput in;
  if (dragging_) {
    // The slide of the drag alone moves the page.
    in.primary = 1;
    in.primaryPhase = AnimationStatus::completed;
    in.secondary = 0;
    in.secondaryPhase = AnimationStatus::dismissed;
  } else {
    in.primary = progress();
    in.primaryPhase = primaryPhase_;
    in.primaryRunning = animation_->isRunning();
    in.secondary = secondary();
    in.secondaryPhase = secondaryPhase_;
    in.secondaryRunning = secondarySource_ && secondarySource_->animation().isRunning();
  }
  in.overSettled = overSettled_;
  in.gesture = stack_.userGestureInProgress();
  return sharedAxisFrame(in);
}

double Route::sideProgress() const {
  // Linear during a drag, so the sheet keeps to the pointer; eased otherwise.
  return dragging_ ? progress() : curves::standardDecelerate().transform(progress());
}

double Route::barrier() const {
  if (kind_ == RouteKind::sideSheet) return curves::ease().transform(progress());
  if (kind_ == RouteKind::formSheet) return alertFade();
  return progress();
}

double Route::alertFade() const {
  const bool back = animation_->status() == AnimationStatus::reverse;
  const Curve& c = alertSpring();
  return back ? c.flipped().transform(progress()) : c.transform(progress());
}

double Route::alertScale() const {
  // A negative value means not frozen. Otherwise the scale follows the fade from 1.2 down to 1: a
  // fade of 0.5 gives 1.1.
  if (alertFrozen_ >= 0) return alertFrozen_;
  return 1.2 - 0.2 * alertFade();
}

double Route::cover() const { return coverDriver_ ? coverDriver_->progress() : 0.0; }

bool Route::containerSettled() const {
  // A dragged container counts as settled, so it keeps its full window and a radius of 0 instead
  // of shrinking toward its closed rectangle.
  return dragSettled_ || animation_->status() == AnimationStatus::completed;
}

double Route::containerProgress() const {
  return container::progress(progress(), containerPhase_.closing());
}

QRectF Route::containerWindow(const QRectF& closed, const QRectF& full) const {
  return containerSettled() ? full : container::window(closed, full, containerProgress());
}

double Route::containerScale(const QRectF& closed, const QRectF& full) const {
  return container::closedScale(closed, containerWindow(closed, full));
}

double Route::containerRadius(double closedRadius) const {
  return containerSettled() ? 0.0 : container::radius(closedRadius, containerProgress());
}

double Route::containerFade() const {
  return container::fade(progress(), containerPhase_.closing(), containerSettled());
}

void Route::startEntrance() {
  if (kind_ == RouteKind::formSheet) alertFrozen_ = -1;
  animation_->forward();
}

void Route::startExit() {
  // Read before reverse(), since the reverse status switches alertFade() to the flipped curve. The
  // card then fades out at the scale it had, even when closed halfway through its entrance.
  if (kind_ == RouteKind::formSheet) alertFrozen_ = alertScale();
  animation_->reverse();
}

void Route::onAnimationStatus() {
  primaryPhase_ = effectivePhase(primaryPhase_, animation_->status());
  containerPhase_.advance(animation_->status());
  emit frameChanged();
  emit statusChanged();
  emit motionChanged();
  // Comes last, after the phases are updated and the signals sent. The popped_ test matters
  // because dismissed alone does not mean the route is leaving.
  if (animation_->status() == AnimationStatus::dismissed && popped_) stack_.finishPopped(this);
}

// The overSettled_ flag is worked out once, when the link changes, and does not follow the page
// below afterwards. A sheet also makes itself the cover driver of the route below, after letting
// go of the one it covered before.
void Route::linkPrevious(Route* previous) {
  if (previous_ == previous) return;
  previous_ = previous;
  // Over a settled page of the same kind the page below paints itself: no backdrop.
  overSettled_ = previous && (kind_ == RouteKind::page || kind_ == RouteKind::sheetPage) &&
                 previous->kind_ == kind_ &&
                 previous->animation().status() == AnimationStatus::completed &&
                 previous->secondary() == 0.0;
  if (isSheet()) {
    if (coverOf_ && coverOf_->coverDriver_ == this) coverOf_->setCoverDriver(nullptr);
    coverOf_ = previous;
    if (previous) previous->setCoverDriver(this);
  }
}

void Route::linkNext(Route* next) {
  if (next_ == next) return;
  next_ = next;
  // A next route whose kind does not move this one is passed as null, which drops the old
  // listeners and brings secondary() back to 0.
  watchSecondary(next && transitionsBetween(kind_, next->kind_) ? next : nullptr);
  emit frameChanged();
}

void Route::watchSecondary(Route* source) {
  if (secondarySource_ == source) return;
  // The ids belong to the old source's animation, so they are removed there before the source is
  // replaced.
  if (secondarySource_) {
    secondarySource_->animation().removeListener(secondaryValueId_);
    secondarySource_->animation().removeListener(secondaryStatusId_);
  }
  secondarySource_ = source;
  secondaryValueId_ = secondaryStatusId_ = 0;
  secondaryPhase_ = AnimationStatus::dismissed;
  if (!source) {
    emit motionChanged();
    return;
  }
  // Starts from the source's plain status; later changes go through effectivePhase(), so a
  // reversal midway keeps the running phase. A source going from forward to reverse before it
  // completes is still read as forward.
  secondaryPhase_ = source->animation().status();
  secondaryValueId_ = source->animation().addListener([this] { emit frameChanged(); });
  secondaryStatusId_ = source->animation().addStatusListener([this] {
    if (!secondarySource_) return;
    secondaryPhase_ = effectivePhase(secondaryPhase_, secondarySource_->animation().status());
    emit frameChanged();
    emit motionChanged();
  });
}

void Route::setCoverDriver(Route* driver) {
  if (coverDriver_ == driver) return;
  if (coverDriver_) {
    coverDriver_->animation().removeListener(coverId_);
    coverDriver_->animation().removeListener(coverStatusId_);
  }
  coverDriver_ = driver;
  coverId_ = coverStatusId_ = 0;
  if (driver) {
    coverId_ = driver->animation().addListener([this] { emit coverChanged(); });
    coverStatusId_ = driver->animation().addStatusListener([this] { emit motionChanged(); });
  }
  emit coverChanged();
  emit motionChanged();
}

std::uint64_t Route::addLocalHistory(std::function<void()> onRemove) {
  const std::uint64_t id = nextLocalId_++;
  localHistory_.emplace_back(id, std::move(onRemove));
  return id;
}

void Route::removeLocalHistory(std::uint64_t id) {
  std::erase_if(localHistory_, [id](const auto& entry) { return entry.first == id; });
}

bool Route::popLocalHistory() {
  if (localHistory_.empty()) return false;
  auto entry = std::move(localHistory_.back());
  // Taken off the list before its callback runs, so a callback that pops again or removes its own
  // id does not meet this entry a second time.
  localHistory_.pop_back();
  if (entry.second) entry.second();
  return true;
}

void Route::complete(const RouteResult& result) {
  if (completed_) return;
  // Set before the callback runs, so a nested or later call returns early and the result is
  // delivered at most once.
  completed_ = true;
  if (auto cb = std::move(onResult_)) cb(result);
}

// Needs a settled route on top, with another below it, no pop guard and nothing moving above. The
// gesture test also refuses a new drag while an earlier one is still settling.
bool Route::canDragBack() const {
  if (!dragsBack() || !isCurrent() || popped_ || isFirst() || popGuard_) return false;
  if (animation_->status() != AnimationStatus::completed) return false;
  if (secondary() != 0.0) return false;
  return !stack_.userGestureInProgress();
}

void Route::startDragBack() {
  if (dragging_) return;
  dragging_ = true;
  dragSettled_ = kind_ == RouteKind::container;
  stack_.startUserGesture();
  emit frameChanged();
}

void Route::updateDragBack(double delta) {
  if (!dragging_) return;
  // A positive delta lowers the progress: from 1, a drag of a quarter width gives 0.75. A value
  // that is not finite is replaced first, because clamp would let NaN through; the limits keep a
  // drag from reaching 0 or 1 by itself.
  double v = animation_->value() - delta;
  if (!std::isfinite(v)) v = 0.999999;
  animation_->setValue(std::clamp(v, 0.000001, 0.999999));
}

// From one width per second the direction of the velocity decides; below that the position does. A
// velocity of 0.4 at progress 0.45 pops, while -1.5 at 0.2 returns to full.
void Route::endDragBack(double velocity) {
  if (!dragging_) return;
  bool popping;
  if (isCurrent()) {
    const double value = animation_->value();
    if (std::abs(velocity) >= 1.0) {
      popping = velocity > 0;
    } else {
      popping = !std::isfinite(value) || value <= 0.5;
    }
  } else {
    // Something else changed the stack during the drag: a route already removed goes on out, and
    // one merely covered comes back to full.
    popping = !present_;
  }
  if (popping) {
    if (isCurrent()) stack_.pop();
    // The settle replaces the route's own exit.
    animation_->animateTo(0.0, kDragSettleUs, fastEaseInToSlowEaseOut());
  } else {
    animation_->animateTo(1.0, kDragSettleUs, fastEaseInToSlowEaseOut());
  }
  // With no animation under way there may be no status change to wait for, so the gesture ends
  // here.
  if (!animation_->isAnimating()) {
    finishDragBack();
    return;
  }
  // The user gesture stays in progress until the settle stops. The id is kept so the destructor
  // can remove the listener if the route goes first.
  finishId_ = animation_->addStatusListener([this] {
    if (animation_->isRunning()) return;
    animation_->removeListener(finishId_);
    finishId_ = 0;
    finishDragBack();
  });
}

void Route::finishDragBack() {
  if (!dragging_) return;
  dragging_ = false;
  stack_.stopUserGesture();
  emit frameChanged();
}

void Route::abortDragBack() {
  if (!dragging_) return;
  dragging_ = false;
  // The gesture is stopped in a post-frame callback, not during the caller's teardown; the stack
  // may be gone by then, hence the guarded pointer.
  QPointer<RouteStack> stack(&stack_);
  stack_.postFrame([stack] {
    if (stack) stack->stopUserGesture();
  });
  emit frameChanged();
}

}  // namespace tw::ui

#include "moc_route.cpp"
