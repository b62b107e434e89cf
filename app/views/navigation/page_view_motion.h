// PageViewMotion: which page the shell's page view shows and how it moves there: a jump on wide
// windows, and in the compact layout a one-slot slide (or cross-fade) after a temporary slot swap
// that brings the current page next to the target.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "enum/enum.h"
#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw {

class PageViewMotion {
 public:
  static constexpr std::chrono::milliseconds kSlide{300};
  static constexpr std::chrono::milliseconds kFade{220};

  // `changed` runs after every change of the page, the slot order or the items.
  PageViewMotion(ui::FrameClock& clock, std::vector<PageLabel> labels, PageLabel current,
                 std::function<void()> changed);
  ~PageViewMotion();
  PageViewMotion(const PageViewMotion&) = delete;
  PageViewMotion& operator=(const PageViewMotion&) = delete;

  const std::vector<PageLabel>& labels() const { return labels_; }
  // A different list drops the slot order and jumps to the current label's page.
  void setLabels(std::vector<PageLabel> labels, PageLabel current);

  // The item index of the page shown for `label`: the label's own item, else the first item;
  // -1 when there are no items.
  int indexOf(PageLabel label) const;

  // Moves to the page of `label`. `compact` and `fade` are read for this move only; the
  // animated durations are scaled by `durationScale` (0 when animations are off).
  void toPage(PageLabel label, bool jump, bool compact, bool fade, double durationScale = 1.0);

  // The position in slots (fractional while moving).
  double page() const { return page_; }
  bool moving() const { return ticker_.isActive(); }
  int requests() const { return requests_; }
  // The temporary permutation: slot i shows item order[i]; none while the order is natural.
  const std::optional<std::vector<int>>& pageOrder() const { return order_; }
  int itemAt(int slot) const;
  int slotOf(int item) const;

  // How far a slot's page is moved back and faded in the cross-fade: clamp(slot - page, -1, 1)
  // with the fade on, else 0.
  static double fadeDelta(int slot, double page, bool fade);

 private:
  void jumpTo(double page);
  void setOrder(std::optional<std::vector<int>> order);
  void animateTo(int target, std::chrono::microseconds duration, ui::Curve curve, int request);
  void tick(std::int64_t elapsedUs);

  std::vector<PageLabel> labels_;
  std::function<void()> changed_;
  ui::Ticker ticker_;
  double page_ = 0;
  std::optional<std::vector<int>> order_;
  int requests_ = 0;
  // The running slide.
  double from_ = 0;
  int to_ = 0;
  std::int64_t durationUs_ = 0;
  ui::Curve curve_;
  int runRequest_ = 0;
};

}  // namespace tw
