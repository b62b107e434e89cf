// WindowPlugin: the host side of the "window" channel over the main window, with the lifecycle
// reports on "plivane/lifecycle".
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/channels/arguments.h"
#include "platform/channels/method_channel.h"
#include "plugins/window/window_abilities.h"
#include "plugins/window/window_controller.h"

namespace tw::window {

// Every call is answered once: a handler's ArgumentError as "bad_args" "<method>: <key>", its
// MethodError (the host's plug-in errors) unchanged, any other failure as "unsupported" with
// its text. Arguments are read before anything changes. Where the windowing system places the
// window itself (Wayland) "isPositionSupported" answers false and a position given to
// "setBounds" is left out; "setAlwaysOnTop" true fails "unsupported" where no window can stay
// on top; "isMinimized" answers false where the compositor tells nothing about it;
// "getAbilities" answers {"position", "alwaysOnTop", "minimizedState"}. Lifecycle messages
// go out as the method "message" with the state text as argument. Main thread only.
class WindowPlugin final : public QObject {
 public:
  static constexpr const char* kChannel = "window";
  static constexpr const char* kLifecycleChannel = "plivane/lifecycle";

  // `view` is the window the UI engine draws into; "ensureInitialized" binds it. `effects`
  // must outlive the plug-in.
  WindowPlugin(channels::Messenger& messenger, QWindow* view, EffectBackend& effects,
               async::Scheduler& scheduler = async::Scheduler::require());
  ~WindowPlugin() override;

  // The application was asked to quit, or asked to come forward: events for the library.
  void handleShouldTerminate() { sendEvent("should-terminate"); }
  void handleReopen() { sendEvent("activate"); }
  // The application became active or inactive.
  void applicationActivityChanged(bool active);

  WindowController& controller() { return controller_; }
  // What the windowing system allows (Qt's platform by default); tests set another.
  void setAbilities(WindowAbilities abilities) { abilities_ = abilities; }
  const WindowAbilities& abilities() const { return abilities_; }

 private:
  using Handler = std::function<channels::Value(const channels::Arguments&)>;
  void add(const std::string& method, Handler handler);
  void makeHandlers();
  void sendEvent(const std::string& name);
  void sendLifecycle(const char* state);
  void reportVisible();

  std::unique_ptr<channels::MethodChannel> channel_;
  std::unique_ptr<channels::MethodChannel> lifecycle_;
  QPointer<QWindow> view_;
  EffectBackend& effects_;
  async::Scheduler& scheduler_;
  WindowController controller_;
  WindowAbilities abilities_;
  bool active_ = false;
  bool reportedHidden_ = false;
};

}  // namespace tw::window
