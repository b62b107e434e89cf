// FakeDesktopWindow: a desktop window that records every call with its virtual time and answers
// from its own state.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/window/desktop_window.h"
#include "desktop/window/window_listeners.h"
#include "platform/async/combinators.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::testing {

inline std::string num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Void operations go through step() and queries through answer(); both record first, then look for
// a planned failure, then touch or read the state, and last apply the latency. A failed call is
// therefore found in calls too. setEffect under holdEffects and primaryDisplaySize take their own
// path. The clock is held by reference and must outlive the window.
class FakeDesktopWindow final : public DesktopWindow {
 public:
  // ms is the time of the request, not of its completion, so latency does not shift it.
  struct Call {
    long long ms;
    std::string text;
  };

  explicit FakeDesktopWindow(async::VirtualScheduler& clock) : clock_(clock) {}

  // The window's state.
  bool visible = false, maximized = false, minimized = false, fullScreen = false;
  WindowRect bounds{0, 0, 800, 600};
  std::optional<WindowSize> screen = WindowSize{1440, 900};  // none: the query fails
  std::set<WindowEffect> supported{WindowEffect::none};
  // Methods that fail (each time, or once when listed in failOnce).
  std::set<std::string> failing, failOnce;
  // Every call completes this much later; 0: at once.
  async::Duration latency{0};
  // setEffect waits for release() while set.
  bool holdEffects = false;

  std::vector<Call> calls;
  WindowListeners listeners;

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.text);
    return out;
  }
  // The virtual time of the first call with this text, if any.
  std::optional<long long> at(const std::string& text) const {
    for (const auto& c : calls)
      if (c.text == text) return c.ms;
    return std::nullopt;
  }
  std::size_t count(const std::string& text) const {
    return std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.text == text; });
  }
  // Compares only the start of the text, so asking for setEffect also finds "setEffect glass
  // dark", while count() and at() need the full text with its arguments.
  bool called(const std::string& method) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.text.rfind(method, 0) == 0; });
  }
  void fire(WindowEvent event) { listeners.dispatch(event); }
  std::size_t heldEffects() const { return held_.size(); }
  // Completes the held setEffect call number i (0: the oldest still held).
  void release(std::size_t i) {
    // The promise is taken out of held_ before it is fulfilled, so the queue is already right if
    // the completion leads to another setEffect. Later entries move down by one, and an index past
    // the end throws std::out_of_range.
    auto p = held_.at(i);
    held_.erase(held_.begin() + static_cast<long>(i));
    p.setValue();
  }

  async::Future<void> ensureInitialized() override { return step("ensureInitialized"); }
  async::Future<void> setTitleBarStyle(TitleBarStyle style) override {
    return step("setTitleBarStyle " + std::string(Enum<TitleBarStyle>::name(style)));
  }
  async::Future<void> setBounds(std::optional<WindowPoint> position,
                                std::optional<WindowSize> size) override {
    std::string text = "setBounds";
    if (position) text += " at " + num(position->x) + "," + num(position->y);
    if (size) text += " " + num(size->width) + "x" + num(size->height);
    // Only the size reaches bounds; left and top stay as they were. From 0,0 800x600, a size of
    // 900x630 gives right 900 and bottom 630, and a position appears in the text alone.
    return step(text, [this, size] {
      if (size)
        bounds = {bounds.left, bounds.top, bounds.left + size->width, bounds.top + size->height};
    });
  }
  async::Future<void> setMinimumSize(WindowSize s) override {
    return step("setMinimumSize " + num(s.width) + "x" + num(s.height));
  }
  async::Future<void> setPreventClose(bool v) override { return step(flag("setPreventClose", v)); }
  async::Future<void> show() override {
    return step("show", [this] { visible = true; });
  }
  async::Future<void> focus() override { return step("focus"); }
  async::Future<void> hide() override {
    return step("hide", [this] { visible = false; });
  }
  async::Future<void> close() override { return step("close"); }
  async::Future<void> maximize() override {
    return step("maximize", [this] { maximized = true; });
  }
  async::Future<void> unmaximize() override {
    return step("unmaximize", [this] { maximized = false; });
  }
  async::Future<void> setFullScreen(bool v) override {
    return step(flag("setFullScreen", v), [this, v] { fullScreen = v; });
  }
  async::Future<void> startDragging() override { return step("startDragging"); }
  async::Future<void> setSkipTaskbar(bool v) override { return step(flag("setSkipTaskbar", v)); }

  async::Future<bool> isVisible() override {
    return answer("isVisible", [this] { return visible; });
  }
  async::Future<bool> isMaximized() override {
    return answer("isMaximized", [this] { return maximized; });
  }
  async::Future<bool> isMinimized() override {
    return answer("isMinimized", [this] { return minimized; });
  }
  async::Future<bool> isFullScreen() override {
    return answer("isFullScreen", [this] { return fullScreen; });
  }
  async::Future<bool> isAlwaysOnTop() override {
    return answer("isAlwaysOnTop", [] { return false; });
  }
  async::Future<WindowRect> getBounds() override {
    return answer("getBounds", [this] { return bounds; });
  }
  async::Future<bool> isEffectSupported(WindowEffect e) override {
    return answer("isEffectSupported " + std::string(Enum<WindowEffect>::name(e)),
                  [this, e] { return supported.contains(e); });
  }
  async::Future<void> setEffect(WindowEffect e, Brightness b) override {
    const std::string text = "setEffect " + std::string(Enum<WindowEffect>::name(e)) + " " +
                             std::string(Enum<Brightness>::name(b));
    // A held effect skips step(), so neither failing nor latency applies to it; it stays pending
    // until release().
    if (!holdEffects) return step(text);
    record(text);
    held_.emplace_back();
    return held_.back().future();
  }
  async::Future<void> setAlignmentCenter() override { return step("setAlignmentCenter"); }
  async::Future<WindowSize> primaryDisplaySize() override {
    // This query does not use answer(): failing and failOnce have no effect on it, and the failure
    // for a missing screen arrives without latency.
    record("primaryDisplaySize");
    if (!screen) return async::makeFailedFuture<WindowSize>(std::runtime_error("no screen"));
    return later(async::makeReadyFuture(*screen));
  }

  void addListener(WindowListener* l) override { listeners.add(l); }
  void removeListener(WindowListener* l) override { listeners.remove(l); }

 private:
  static std::string flag(const std::string& name, bool v) {
    return name + (v ? " true" : " false");
  }
  // Cuts the arguments off: "setBounds 900x630" gives setBounds. Without a space find returns npos
  // and the whole text is kept.
  std::string method(const std::string& text) const { return text.substr(0, text.find(' ')); }
  void record(const std::string& text) {
    calls.push_back({static_cast<long long>(clock_.elapsed().count()), text});
  }
  bool fails(const std::string& text) {
    const std::string m = method(text);
    // erase returns how many entries it removed, so one entry in failOnce fails one call and is
    // then used up.
    if (failOnce.erase(m)) return true;
    return failing.contains(m);
  }
  template <class T>
  async::Future<T> later(async::Future<T> f) {
    // With no latency the future goes back as it is and no timer is started. Otherwise it is
    // handed on after the delay, a failed one included.
    if (latency.count() == 0) return f;
    return async::delay(latency, clock_).then([f] { return f; });
  }
  // The effect runs at the call, not when the latency has passed, so the state already shows the
  // change while the future is pending; a failed call changes nothing. F needs its default type
  // because a default argument takes no part in deduction.
  template <class F = void (*)()>
  async::Future<void> step(
      const std::string& text, F effect = [] {}) {
    record(text);
    if (fails(text))
      return later(async::makeFailedFuture<void>(std::runtime_error(method(text) + " failed")));
    effect();
    return later(async::makeReadyFuture());
  }
  template <class F>
  auto answer(const std::string& text, F read) -> async::Future<decltype(read())> {
    using T = decltype(read());
    record(text);
    if (fails(text))
      return later(async::makeFailedFuture<T>(std::runtime_error(method(text) + " failed")));
    // The value is read now and delivered later, so a change made during the latency does not show
    // in the answer.
    return later(async::makeReadyFuture(read()));
  }

  async::VirtualScheduler& clock_;
  std::deque<async::Promise<void>> held_;
};

}  // namespace tw::testing
