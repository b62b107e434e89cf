// DockMotion: the feel of the navigation dock: a press lifts the lens and sends it to the touched
// slot, a slide drags it along with resistance beyond the ends, a fling carries the choice one
// slot further, a release commits it; the lens squashes with its own speed, the press glow
// blooms and spreads, and a mouse shows a hover highlight, leans the lens and shifts the content.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/dock/dock_layout.h"
#include "ui/dock/dock_velocity.h"
#include "ui/motion/spring.h"

namespace tw::ui {

class FrameClock;
struct SpringDescription;

// The press glow of the glass surface (pane-local centre).
struct DockGlow {
  QPointF center;
  double radius = 1;
  double strength = 0;
  double edge = 0;
  bool operator==(const DockGlow&) const = default;
};

// Positions are in destination units from the leading edge (0 is the first slot's centre);
// points are in the bar's coordinates. Every spring ticks on the given clock.
class DockMotion {
 public:
  enum class Change { bar, lens, hover, glow, lifted, parallax };
  using Changed = std::function<void(Change)>;

  DockMotion(FrameClock& clock, int destinations, int selectedIndex);
  ~DockMotion();
  DockMotion(const DockMotion&) = delete;
  DockMotion& operator=(const DockMotion&) = delete;

  // The owner rebuilt the dock: the count, the page's index (unclamped) and the text direction.
  void update(int destinations, int selectedIndex, bool rtl);
  void setSize(QSizeF barSize) { size_ = barSize; }
  // Reduced motion: every spring jumps to its target.
  void setDisableAnimations(bool disable) { jump_ = disable; }
  void setOnChanged(Changed changed) { changed_ = std::move(changed); }
  void setOnSelected(std::function<void(int)> selected) { selected_ = std::move(selected); }
  void setOnHaptic(std::function<void()> haptic) { haptic_ = std::move(haptic); }

  // Pointer input. Only the primary button of one pointer presses; touches never hover.
  void pointerDown(int pointer, bool primary, QPointF p, std::int64_t timeUs);
  void pointerMove(int pointer, QPointF p, std::int64_t timeUs);
  void pointerEnd(int pointer, bool up, QPointF p, std::int64_t timeUs);
  void hover(QPointF p, bool touch);
  void exit();

  DockLayout layout() const;
  int lastIndex() const { return std::max(0, count_ - 1); }
  int selectedIndex() const;
  double positionAt(QPointF p) const;
  int indexAt(double position) const;
  double leanAt(double x) const;
  double lensRest() const;

  const Spring& lens() const { return lens_; }
  const Spring& lift() const { return lift_; }
  const Spring& jelly() const { return jelly_; }
  const Spring& hoverPosition() const { return hover_; }
  const Spring& hoverShow() const { return hoverShow_; }
  const Spring& swell() const { return swell_; }
  const Spring& stretch() const { return stretch_; }
  double parallax(int index) const;
  int parallaxCount() const { return static_cast<int>(parallax_.size()); }
  const DockGlow& glow() const { return glowValue_; }
  bool lifted() const { return lifted_; }
  std::optional<int> pressed() const { return pressed_; }
  bool sliding() const { return sliding_; }
  bool dropPending() const { return dropPending_; }
  std::optional<double> hoverSlot() const { return hoverSlot_; }

 private:
  void springTo(Spring& spring, const SpringDescription& description, double target);
  void press(QPointF p);
  void slide(QPointF p);
  void fling(double velocity);
  void release(bool commit);
  void dropLift();
  void noteLift();
  void wobble();
  void shine();
  void showHover();
  void leanLens();
  void settleSwell(const SpringDescription& description);
  void leanContent();
  void setHoverSlot(std::optional<double> slot);
  void syncParallax();
  void tell(Change change);

  FrameClock& clock_;
  int count_;
  int selectedRaw_;
  bool rtl_ = false;
  bool jump_ = false;
  QSizeF size_;
  Spring lens_, lift_, jelly_, hover_, hoverShow_, swell_, stretch_, glow_, glowSpread_;
  std::vector<std::unique_ptr<Spring>> parallax_;
  DockGlow glowValue_;
  QPointF glowCentre_;
  bool lifted_ = false;
  std::optional<int> pointer_;
  std::optional<int> pressed_;
  double pressX_ = 0;
  bool sliding_ = false;
  bool dropPending_ = false;
  std::optional<DockVelocity> tracker_;
  std::optional<QPointF> hoverAt_;
  std::optional<double> hoverSlot_;
  Changed changed_;
  std::function<void(int)> selected_;
  std::function<void()> haptic_;
};

}  // namespace tw::ui
