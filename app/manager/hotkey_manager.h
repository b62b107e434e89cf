// HotKeyManager: keeps the system's global hot-key registrations equal to the bindings and runs the
// action of a pressed hot key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "enum/enum.h"
#include "models/app/group.h"
#include "models/app/hot_key_action.h"
#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "providers/app/runtime_providers.h"
#include "quor_api/binding/hotkey_bindings.h"

namespace tw {

class HotKeyManager {
 public:
  using RegisterHotKeys = std::function<async::Future<std::vector<quor::HotKeyFailure>>(
      const std::vector<quor::HotKeySpec>&)>;
  using HotKeyEvents = std::function<quor::EventStream<std::uint32_t>()>;

  // What a pressed hot key runs, one entry per HotAction that has an action. Each is started
  // and not awaited, so its own failure handling applies; every one is required.
  struct Actions {
    std::function<void()> toggleRunning;      // start
    std::function<void()> updateVisible;      // view
    std::function<void()> updateMode;         // mode
    std::function<void()> updateSystemProxy;  // proxy
    std::function<void()> updateTun;          // tun
    std::function<void(Mode)> changeMode;     // ruleMode, globalMode
    // delayTest, over the groups shown at the moment of the press.
    std::function<void(const std::vector<Group>&)> delayTestGroups;
    std::function<void()> updateProfiles;  // updateProfiles
    std::function<void()> copyProxyEnv;    // copyEnv
    std::function<void()> handleExit;      // exit
  };

  struct Deps {
    state::Container* container = nullptr;
    Actions actions;
    RegisterHotKeys setHotKeys;  // the native library's in the App
    HotKeyEvents hotKeyEvents;   // the native library's in the App
  };

  explicit HotKeyManager(Deps deps);
  ~HotKeyManager() { stop(); }
  HotKeyManager(const HotKeyManager&) = delete;
  HotKeyManager& operator=(const HotKeyManager&) = delete;

  // Inert for the whole run in safe mode. Otherwise subscribes to the pressed keys (going on
  // without them when the native library is not initialised) and registers the bindings at
  // once and again on every change of them, of the recording flag and of developer mode.
  // Each registration publishes the failures, and hotKeyUnavailableProvider the reason no key
  // can work on this desktop (none when one can).
  void start();
  // Ends the event subscription; an update under way then changes nothing. The registrations
  // stay until the process ends.
  void stop();
  bool started() const { return alive_ && *alive_; }

  // None when the binding has no key or no modifier (or a key no HID usage can be).
  static std::optional<quor::HotKeySpec> toHotKeySpec(const HotKeyAction& binding);

 private:
  void subscribeEvents();
  void scheduleUpdate();
  async::Future<void> updateHotKeys();
  void handleHotKeyEvent(std::uint32_t id);

  Deps deps_;
  std::shared_ptr<bool> alive_;
  std::vector<state::Subscription> subscriptions_;
  quor::Subscription events_;
  // The tail of the registration updates, which run one at a time in request order.
  async::Future<void> updateChain_ = async::makeReadyFuture();
};

}  // namespace tw
