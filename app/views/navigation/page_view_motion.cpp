/*
 * Keeps the page view's position and moves it to a requested page. A request either jumps there or
 * swaps two slots and then animates over one slot, with the ticker feeding the position until the
 * end. Slots and items differ only while the temporary order is set, and the position always
 * counts slots.
 */
#include "views/navigation/page_view_motion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tw {

PageViewMotion::PageViewMotion(ui::FrameClock& clock, std::vector<PageLabel> labels,
                               PageLabel current, std::function<void()> changed)
    : labels_(std::move(labels)),
      changed_(std::move(changed)),
      ticker_(clock, [this](std::int64_t elapsedUs) { tick(elapsedUs); }) {
  // indexOf gives -1 for an empty list, which becomes position 0 here.
  page_ = std::max(0, indexOf(current));
}

PageViewMotion::~PageViewMotion() = default;

void PageViewMotion::setLabels(std::vector<PageLabel> labels, PageLabel current) {
  if (labels == labels_) return;
  labels_ = std::move(labels);
  ticker_.stop();
  // The order holds item indexes of the old list, so it cannot outlive that list.
  order_.reset();
  if (changed_) changed_();
  toPage(current, true, false, false);
}

int PageViewMotion::indexOf(PageLabel label) const {
  if (labels_.empty()) return -1;
  auto it = std::find(labels_.begin(), labels_.end(), label);
  return it == labels_.end() ? 0 : static_cast<int>(it - labels_.begin());
}

int PageViewMotion::itemAt(int slot) const {
  if (order_ && slot >= 0 && slot < static_cast<int>(order_->size())) return (*order_)[slot];
  return slot;
}

int PageViewMotion::slotOf(int item) const {
  if (!order_) return item;
  auto it = std::find(order_->begin(), order_->end(), item);
  return it == order_->end() ? item : static_cast<int>(it - order_->begin());
}

double PageViewMotion::fadeDelta(int slot, double page, bool fade) {
  if (!fade || !std::isfinite(page)) return 0;
  return std::clamp(slot - page, -1.0, 1.0);
}

void PageViewMotion::toPage(PageLabel label, bool jump, bool compact, bool fade,
                            double durationScale) {
  const int target = indexOf(label);
  if (target < 0) return;
  const int request = ++requests_;
  // During a move the nearest slot counts as current. It is then translated to an item while the
  // old order still exists, because that mapping is lost once the order is dropped.
  int current = static_cast<int>(std::lround(page_));
  if (order_) current = itemAt(current);
  if (order_) {
    // The natural order shows the same page at the current item's own slot.
    setOrder(std::nullopt);
    jumpTo(current);
  }
  if (!compact || jump) {
    jumpTo(target);
    return;
  }
  // With five items, going from 0 to 3 picks neighbour 2 and order 2,1,0,3,4. Jumping to slot 2
  // still shows item 0, so nothing seems to move, and the slide then covers only slots 2 to 3.
  if (std::abs(target - current) > 1) {
    const int neighbour = current < target ? target - 1 : target + 1;
    std::vector<int> order(labels_.size());
    std::iota(order.begin(), order.end(), 0);
    std::swap(order[current], order[neighbour]);
    setOrder(std::move(order));
    jumpTo(neighbour);
  }
  const auto base = fade ? kFade : kSlide;
  const auto duration = std::chrono::microseconds(
      std::llround(std::chrono::duration_cast<std::chrono::microseconds>(base).count() *
                   std::max(0.0, durationScale)));
  animateTo(target, duration, fade ? ui::curves::easeInOut() : ui::curves::easeOut(), request);
}

void PageViewMotion::jumpTo(double page) {
  ticker_.stop();
  if (page_ == page) return;
  page_ = page;
  if (changed_) changed_();
}

void PageViewMotion::setOrder(std::optional<std::vector<int>> order) {
  if (order_ == order) return;
  order_ = std::move(order);
  if (changed_) changed_();
}

void PageViewMotion::animateTo(int target, std::chrono::microseconds duration, ui::Curve curve,
                               int request) {
  ticker_.stop();
  from_ = page_;
  to_ = target;
  durationUs_ = duration.count();
  curve_ = std::move(curve);
  runRequest_ = request;
  // With no time or no distance, one tick at the full duration gives t = 1 and runs the normal
  // ending, including dropping the order.
  if (durationUs_ <= 0 || from_ == to_) {
    tick(durationUs_);
    return;
  }
  ticker_.start();
}

void PageViewMotion::tick(std::int64_t elapsedUs) {
  const double t = durationUs_ <= 0 ? 1.0 : std::min(1.0, double(elapsedUs) / double(durationUs_));
  // The end uses the target itself, so the position lands on a whole slot whatever the curve
  // returns.
  const double next = t >= 1.0 ? to_ : from_ + (to_ - from_) * curve_.transform(t);
  if (next != page_) {
    page_ = next;
    if (changed_) changed_();
  }
  if (t < 1.0) return;
  // The swap never touches the target's slot, so the natural order shows the same page there.
  ticker_.stop();
  // A newer request owns the order now.
  if (runRequest_ == requests_ && order_) setOrder(std::nullopt);
}

}  // namespace tw
