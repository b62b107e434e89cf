// The system hot-key backend: passive key grabs on the X server's root window, on a thread of its
// own.

#include <cstdlib>
#include <memory>
#include <string>

#include "hotkey_manager.h"
#include "portal_backend.h"

#ifdef QUOR_HAVE_X11

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "hid_keysyms.h"

namespace quor::hotkeys {
namespace {

// Set by onGrabError while a grab is checked; only the backend thread installs it.
std::atomic<int> g_grabError{0};
int onGrabError(Display*, XErrorEvent* event) {
  g_grabError.store(event->error_code);
  return 0;
}

std::string noDisplayReason() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "global hot keys need an X11 display, and DISPLAY is not set";
  return std::string("cannot open the X11 display ") + display;
}

class X11Backend final : public Backend {
 public:
  ~X11Backend() override { stop(); }

  std::vector<Failure> replace(const std::vector<Spec>& specs) override {
    if (!display_) {
      if (specs.empty()) return {};
      if (!start()) {
        std::vector<Failure> failures;
        for (const auto& spec : specs) failures.push_back({spec.id, noDisplayReason()});
        return failures;
      }
    }
    std::packaged_task<std::vector<Failure>()> task([&] { return regrab(specs); });
    auto result = task.get_future();
    post([&task] { task(); });
    return result.get();
  }

 private:
  struct Grab {
    unsigned keycode;
    unsigned mask;      // the modifiers the binding asks for
    unsigned relevant;  // the modifiers compared on a press
    std::uint32_t id;
  };

  bool start() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    if (::pipe(wake_) != 0) {
      XCloseDisplay(display_);
      display_ = nullptr;
      return false;
    }
    // One press per press: held keys repeat without releases in between.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    thread_ = std::thread([this] { run(); });
    return true;
  }

  void stop() {
    if (!display_) return;
    stopping_ = true;
    wake();
    thread_.join();
    XCloseDisplay(display_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    display_ = nullptr;
  }

  void post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake();
  }
  void wake() {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wake_[1], &byte, 1);
  }

  // Backend thread only.
  std::vector<Failure> regrab(const std::vector<Spec>& specs) {
    const Window root = DefaultRootWindow(display_);
    for (const auto& g : grabs_)
      for (const unsigned lock : lockVariants(g))
        XUngrabKey(display_, static_cast<int>(g.keycode), g.mask | lock, root);
    grabs_.clear();
    down_.clear();
    std::vector<Failure> failures;
    for (const auto& spec : specs) {
      const auto keysym = hidToKeysym(spec.key);
      if (!keysym) {
        failures.push_back(
            {spec.id, "the key with USB usage " + std::to_string(spec.key) + " has no X11 key"});
        continue;
      }
      if (spec.modifiers & Fn) {
        failures.push_back({spec.id, "the fn modifier cannot be grabbed on X11"});
        continue;
      }
      const KeyCode keycode = XKeysymToKeycode(display_, *keysym);
      if (keycode == 0) {
        failures.push_back(
            {spec.id, "no key of this keyboard produces the key " + std::to_string(spec.key)});
        continue;
      }
      Grab grab{keycode, 0, ShiftMask | ControlMask | Mod1Mask | Mod4Mask, spec.id};
      grab.mask |= (spec.modifiers & Shift) ? ShiftMask : 0;
      grab.mask |= (spec.modifiers & Control) ? ControlMask : 0;
      grab.mask |= (spec.modifiers & Alt) ? Mod1Mask : 0;
      grab.mask |= (spec.modifiers & Meta) ? Mod4Mask : 0;
      if (spec.modifiers & CapsLock) {
        grab.mask |= LockMask;
        grab.relevant |= LockMask;
      }
      g_grabError.store(0);
      XSync(display_, False);
      const auto previous = XSetErrorHandler(onGrabError);
      for (const unsigned lock : lockVariants(grab))
        XGrabKey(display_, keycode, grab.mask | lock, root, False, GrabModeAsync, GrabModeAsync);
      XSync(display_, False);
      XSetErrorHandler(previous);
      if (g_grabError.load() != 0) {
        for (const unsigned lock : lockVariants(grab))
          XUngrabKey(display_, keycode, grab.mask | lock, root);
        XSync(display_, False);
        failures.push_back({spec.id, "the combination is already taken by another application"});
        continue;
      }
      grabs_.push_back(grab);
    }
    XFlush(display_);
    return failures;
  }

  // A grab fires whatever the state of Num Lock (Mod2) and, unless asked for, Caps Lock.
  static std::vector<unsigned> lockVariants(const Grab& g) {
    if (g.relevant & LockMask) return {0, Mod2Mask};
    return {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
  }

  void handle(const XEvent& event) {
    if (event.type == KeyRelease) {
      std::erase(down_, event.xkey.keycode);
      return;
    }
    if (event.type != KeyPress) return;
    if (std::find(down_.begin(), down_.end(), event.xkey.keycode) != down_.end())
      return;  // auto-repeat
    for (const auto& g : grabs_)
      if (g.keycode == event.xkey.keycode && (event.xkey.state & g.relevant) == g.mask) {
        down_.push_back(event.xkey.keycode);
        if (onPress) onPress(g.id);
        return;
      }
  }

  void run() {
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (!stopping_) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
      }
      std::deque<std::function<void()>> tasks;
      {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
      }
      for (auto& task : tasks) task();
      if (!tasks.empty()) continue;
      if (::poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN)) {
        char buffer[64];
        [[maybe_unused]] const auto n = ::read(wake_[0], buffer, sizeof buffer);
      }
    }
  }

  Display* display_ = nullptr;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Grab> grabs_;     // backend thread only
  std::vector<unsigned> down_;  // backend thread only
};

}  // namespace

std::unique_ptr<Backend> makeSystemBackend() {
  if (isWaylandSession()) return makePortalBackend();
  return std::make_unique<X11Backend>();
}

}  // namespace quor::hotkeys

#else  // no X11 at build time

namespace quor::hotkeys {
namespace {
class RefusingBackend final : public Backend {
 public:
  std::vector<Failure> replace(const std::vector<Spec>& specs) override {
    std::vector<Failure> failures;
    for (const auto& spec : specs)
      failures.push_back({spec.id, "this build has no support for global hot keys"});
    return failures;
  }
};
}  // namespace

std::unique_ptr<Backend> makeSystemBackend() {
  if (isWaylandSession()) return makePortalBackend();
  return std::make_unique<RefusingBackend>();
}

}  // namespace quor::hotkeys

#endif
