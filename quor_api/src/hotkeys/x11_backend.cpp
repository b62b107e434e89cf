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
#include <X11/Xproto.h>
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

std::atomic<Display*> g_ownDisplay{nullptr};

// Set by onGrabError while a grab is checked; only the backend thread installs it. The handler
// is the whole process's: errors of other connections (the toolkit's own, probing its GL while
// we grab) and of other requests are none of ours.
std::atomic<int> g_grabError{0};
int onGrabError(Display* display, XErrorEvent* event) {
  if (display == g_ownDisplay.load() && event->request_code == X_GrabKey)
    g_grabError.store(event->error_code);
  return 0;
}

// Xlib's own handlers end the process from whichever thread first meets a lost connection (the
// display server went away: a logout, a killed Xvfb or Xwayland). On our connection that must
// only end the backend's thread: the process end belongs to the main thread. Only the backend
// thread sets these.
XIOErrorHandler g_previousIoHandler = nullptr;
int onIoError(Display* display) {
  if (display == g_ownDisplay.load()) return 0;
  return g_previousIoHandler ? g_previousIoHandler(display) : 0;
}

std::string noDisplayReason() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "global hot keys need an X11 display, and DISPLAY is not set";
  return std::string("global hot keys need an X11 display, and the display ") + display +
         " cannot be opened";
}

class X11Backend final : public Backend {
 public:
  ~X11Backend() override { stop(); }

  std::vector<Failure> replace(const std::vector<Spec>& specs) override {
    if (!display_) {
      if (specs.empty()) return {};
      if (!start()) return failEach(specs, noDisplayReason());
    }
    std::packaged_task<std::vector<Failure>()> task([&] { return regrab(specs); });
    auto result = task.get_future();
    if (!post([&task] { task(); })) return failEach(specs, lostReason());
    return result.get();
  }

 private:
  struct Grab {
    unsigned keycode;
    unsigned mask;      // the modifiers the binding asks for
    unsigned relevant;  // the modifiers compared on a press
    std::uint32_t id;
  };

  static std::vector<Failure> failEach(const std::vector<Spec>& specs, const std::string& why) {
    std::vector<Failure> failures;
    for (const auto& spec : specs) failures.push_back({spec.id, why});
    return failures;
  }
  static std::string lostReason() {
    return "global hot keys need an X11 display, and the display has gone away";
  }

  // Called by Xlib on the backend thread once the connection is lost; returning lets the thread
  // end instead of the process.
  static void onDisplayLost(Display*, void* self) {
    static_cast<X11Backend*>(self)->lost_.store(true);
  }

  bool start() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    g_ownDisplay.store(display_);
    if (const auto previous = XSetIOErrorHandler(onIoError); previous != onIoError)
      g_previousIoHandler = previous;
    XSetIOErrorExitHandler(display_, onDisplayLost, this);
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
    // A lost connection is left as it is: Xlib may still hold its lock for the dead thread.
    if (!lost_.load()) XCloseDisplay(display_);
    g_ownDisplay.store(nullptr);
    ::close(wake_[0]);
    ::close(wake_[1]);
    display_ = nullptr;
  }

  // False once the thread has ended on a lost display: nothing would run the task.
  bool post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      if (ended_) return false;
      tasks_.push_back(std::move(task));
    }
    wake();
    return true;
  }
  void wake() {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wake_[1], &byte, 1);
  }

  // Backend thread only.
  std::vector<Failure> regrab(const std::vector<Spec>& specs) {
    if (lost_.load()) return failEach(specs, lostReason());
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
    while (!stopping_ && !lost_.load()) {
      while (!lost_.load() && XPending(display_) > 0) {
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
      if (lost_.load()) break;
      if (::poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN)) {
        char buffer[64];
        [[maybe_unused]] const auto n = ::read(wake_[0], buffer, sizeof buffer);
      }
    }
    // Updates already waiting are answered (regrab sees the loss); later ones are refused.
    std::deque<std::function<void()>> left;
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
      left.swap(tasks_);
    }
    for (auto& task : left) task();
  }

  Display* display_ = nullptr;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> lost_{false};
  std::mutex mutex_;
  bool ended_ = false;  // under mutex_
  std::deque<std::function<void()>> tasks_;
  std::vector<Grab> grabs_;     // backend thread only
  std::vector<unsigned> down_;  // backend thread only
};

}  // namespace

std::unique_ptr<Backend> makeSystemBackend() {
  if (usesPortal()) return makePortalBackend();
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
      failures.push_back({spec.id, "global hot keys are not supported by this build"});
    return failures;
  }
};
}  // namespace

std::unique_ptr<Backend> makeSystemBackend() {
  if (usesPortal()) return makePortalBackend();
  return std::make_unique<RefusingBackend>();
}

}  // namespace quor::hotkeys

#endif
