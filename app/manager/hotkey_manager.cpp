/*
 * Turns the stored bindings into native hot-key registrations and a pressed key's number back into
 * an action. Changes of the bindings, the recording flag or developer mode go through
 * scheduleUpdate, which queues updateHotKeys on updateChain_ so that registrations never overlap.
 * Each update reads the current state, registers the resulting set and publishes the failures. The
 * HotAction number serves as the native id throughout, linking specs, failures and press events.
 * The alive_ flag keeps queued and suspended updates from publishing after stop.
 */
#include "manager/hotkey_manager.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "manager/state_watch.h"
#include "providers/config/settings_providers.h"
#include "providers/state/proxies/selection_providers.h"
#include "quor_api/binding/bridge_errors.h"

namespace tw {

namespace {

// Every number from 0 up to this names a HotAction.
std::size_t hotActionCount() { return Enum<HotAction>::values().size(); }

// The return after the switch is reached only by a value that has no case.
quor::HotKeyModifier nativeModifier(KeyboardModifier m) {
  switch (m) {
    case KeyboardModifier::alt:
      return quor::HotKeyModifier::alt;
    case KeyboardModifier::capsLock:
      return quor::HotKeyModifier::capsLock;
    case KeyboardModifier::control:
      return quor::HotKeyModifier::control;
    case KeyboardModifier::fn:
      return quor::HotKeyModifier::fn;
    case KeyboardModifier::meta:
      return quor::HotKeyModifier::meta;
    case KeyboardModifier::shift:
      return quor::HotKeyModifier::shift;
  }
  return quor::HotKeyModifier::alt;
}

// Drops bindings that must not be registered: directMode in every case, copyEnv outside developer
// mode, and those toHotKeySpec rejects.
std::vector<quor::HotKeySpec> specsFor(const std::vector<HotKeyAction>& bindings,
                                       bool developerMode) {
  std::vector<quor::HotKeySpec> specs;
  for (const auto& binding : bindings) {
    if (binding.action == HotAction::directMode) continue;
    if (binding.action == HotAction::copyEnv && !developerMode) continue;
    if (auto spec = HotKeyManager::toHotKeySpec(binding)) specs.push_back(std::move(*spec));
  }
  return specs;
}

void warn(const std::string& text) { commonPrint().log(text, LogLevel::warning); }

// Never fails: a refused call marks every requested action with its error instead.
async::Future<HotKeyFailureMap> registerHotKeys(HotKeyManager::RegisterHotKeys setHotKeys,
                                                std::vector<quor::HotKeySpec> specs) {
  std::vector<quor::HotKeyFailure> failures;
  std::exception_ptr error;
  try {
    // specs is passed without a move because the failure branch below still needs its ids.
    failures = co_await setHotKeys(specs);
  } catch (...) {
    // The error is only stored here and handled after the try block, where a refusal becomes an
    // ordinary result: with three specs, three entries carry the same text.
    error = std::current_exception();
  }
  HotKeyFailureMap map;
  if (error) {
    const std::string text = compactError(error);
    warn("update hotkeys failed: " + text);
    for (const auto& spec : specs) map[static_cast<HotAction>(spec.id)] = text;
    co_return map;
  }
  // The native side may report numbers we never asked for; those name no action.
  for (const auto& failure : failures)
    if (failure.id < hotActionCount()) map[static_cast<HotAction>(failure.id)] = failure.message;
  for (const auto& [action, message] : map)
    warn("hotkey " + std::string(Enum<HotAction>::name(action)) + " not registered: " + message);
  co_return map;
}

// The native library words a refusal of the whole desktop (no X11 display, no shortcut portal,
// no support in the build) as "global hot keys ...", unlike a refusal of one combination.
std::optional<std::string> unavailableReason(const HotKeyFailureMap& failures) {
  // rfind with position 0 is a prefix test, so the phrase further inside a message doesn't match.
  // The first matching message is returned.
  for (const auto& [action, message] : failures)
    if (message.rfind("global hot keys ", 0) == 0) return message;
  return std::nullopt;
}

template <class... A>
void run(const std::function<void(A...)>& action, A... args) {
  if (action) action(args...);
}

}  // namespace

// The checks read deps_.actions, since the parameter has already been moved from.
HotKeyManager::HotKeyManager(Deps deps) : deps_(std::move(deps)) {
  const Actions& a = deps_.actions;
  requireBound("HotKeyManager", {{"a container", deps_.container != nullptr},
                                 {"setHotKeys", bool(deps_.setHotKeys)},
                                 {"hotKeyEvents", bool(deps_.hotKeyEvents)},
                                 {"toggleRunning", bool(a.toggleRunning)},
                                 {"updateVisible", bool(a.updateVisible)},
                                 {"updateMode", bool(a.updateMode)},
                                 {"updateSystemProxy", bool(a.updateSystemProxy)},
                                 {"updateTun", bool(a.updateTun)},
                                 {"changeMode", bool(a.changeMode)},
                                 {"delayTestGroups", bool(a.delayTestGroups)},
                                 {"updateProfiles", bool(a.updateProfiles)},
                                 {"copyProxyEnv", bool(a.copyProxyEnv)},
                                 {"handleExit", bool(a.handleExit)}});
}

std::optional<quor::HotKeySpec> HotKeyManager::toHotKeySpec(const HotKeyAction& binding) {
  // A binding without a modifier is refused, as it would take a plain key from the whole desktop.
  if (!binding.key || binding.modifiers.empty()) return std::nullopt;
  // A stored key outside 32 bits would register some other key once narrowed.
  if (*binding.key < 0 || *binding.key > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  quor::HotKeySpec spec;
  // This number comes back in failures and press events, where it is cast to HotAction again.
  spec.id = static_cast<std::uint32_t>(binding.action);
  spec.key = static_cast<std::uint32_t>(*binding.key);
  for (const KeyboardModifier m : binding.modifiers) spec.modifiers.push_back(nativeModifier(m));
  return spec;
}

void HotKeyManager::start() {
  if (alive_) return;
  state::Container& c = *deps_.container;
  // Returns before alive_ is set, so started() stays false. Safe mode is read only here; a later
  // change of it starts nothing by itself.
  if (c.read(safeModeProvider)) return;
  // First, so that a failure to reach the events leaves the manager unstarted.
  subscribeEvents();
  // Must come before the listeners: scheduleUpdate takes a weak pointer to this flag, and an
  // update queued while it was null would be skipped.
  alive_ = std::make_shared<bool>(true);
  subscriptions_.push_back(c.listen(
      hotKeyActionsProvider,
      [this](const std::vector<HotKeyAction>* previous, const std::vector<HotKeyAction>& next) {
        if (!previous || *previous != next) scheduleUpdate();
      },
      true));
  subscriptions_.push_back(
      c.listen(hotKeyRecordingProvider, [this](const bool* previous, const bool& next) {
        if (!previous || *previous != next) scheduleUpdate();
      }));
  subscriptions_.push_back(c.listen(
      appSettingProvider, [this](const AppSettingProps* previous, const AppSettingProps& next) {
        // Only developerMode matters among the settings, because it decides whether copyEnv is
        // registered.
        if (!previous || previous->developerMode != next.developerMode) scheduleUpdate();
      }));
}

void HotKeyManager::stop() {
  if (!alive_) return;
  *alive_ = false;
  // Lets a later start run again. Queued updates then fail to lock their weak pointer, while a
  // suspended one holds its own copy and reads false.
  alive_.reset();
  subscriptions_.clear();
  events_.cancel();
}

void HotKeyManager::subscribeEvents() {
  quor::EventStream<std::uint32_t> stream;
  // Only StateError is tolerated. Any other exception leaves start before alive_ is set.
  try {
    stream = deps_.hotKeyEvents();
  } catch (const quor::StateError& e) {
    // The native library is not initialised: registrations will fail and say so.
    warn("hotkey events unavailable: " + compactError(e));
    return;
  }
  events_ = stream.listen(
      [this](const std::uint32_t& id) { handleHotKeyEvent(id); },
      [](std::exception_ptr e) { warn("hotkey events unavailable: " + compactError(e)); });
}

void HotKeyManager::scheduleUpdate() {
  std::weak_ptr<bool> alive = alive_;
  // Each update is appended to the tail, so a slow registration can't finish after a newer one and
  // overwrite its result. catchError turns a failed tail into a completed one, so the next update
  // still runs.
  updateChain_ = updateChain_
                     .then([this, alive]() -> async::Future<void> {
                       // Checked before this is used. An update queued before stop stays dead even
                       // after a restart, since the new run has a different flag.
                       const auto a = alive.lock();
                       if (!a || !*a) return async::makeReadyFuture();
                       return updateHotKeys();
                     })
                     .catchError([](std::exception_ptr e) { logUncaughtError(e); });
}

async::Future<void> HotKeyManager::updateHotKeys() {
  // An owning copy, because stop resets the member while this coroutine may be suspended.
  const std::shared_ptr<bool> alive = alive_;
  state::Container& c = *deps_.container;
  // State is read when the update runs, not when it was requested: after two quick changes, both
  // updates may register the newest bindings.
  const bool recording = c.read(hotKeyRecordingProvider);
  const bool developerMode = c.read(appSettingProvider).developerMode;
  // While recording nothing is registered, so the recorder receives every combination.
  std::vector<quor::HotKeySpec> specs;
  if (!recording) specs = specsFor(c.read(hotKeyActionsProvider), developerMode);
  // Taken before specs is moved into the call below.
  const bool asked = !specs.empty();
  HotKeyFailureMap failures = co_await registerHotKeys(deps_.setHotKeys, std::move(specs));
  // While recording the failures of the last real registration stay published.
  if (recording || !*alive) co_return;
  // An empty set tells nothing about the desktop: the last reason stays.
  if (asked) {
    const std::optional<std::string> reason = unavailableReason(failures);
    // Publishes only a changed reason. A registration without such a refusal gives none and so
    // clears an earlier reason.
    if (c.read(hotKeyUnavailableProvider) != reason)
      c.notifier(hotKeyUnavailableProvider).setValue(reason);
  }
  // Moved last, because the reason above is drawn from the same map. An empty map clears earlier
  // failures.
  c.notifier(hotKeyFailuresProvider).setValue(std::move(failures));
}

void HotKeyManager::handleHotKeyEvent(std::uint32_t id) {
  // Rejects numbers that name no action before the cast: with N actions, N - 1 is the last one
  // accepted.
  if (id >= hotActionCount()) return;
  const Actions& a = deps_.actions;
  // The actions are started and left to their own failure handling; nothing escapes into the event
  // loop.
  try {
    switch (static_cast<HotAction>(id)) {
      case HotAction::start:
        run(a.toggleRunning);
        break;
      case HotAction::view:
        run(a.updateVisible);
        break;
      case HotAction::mode:
        run(a.updateMode);
        break;
      case HotAction::proxy:
        run(a.updateSystemProxy);
        break;
      case HotAction::tun:
        run(a.updateTun);
        break;
      case HotAction::ruleMode:
        run(a.changeMode, Mode::rule);
        break;
      case HotAction::globalMode:
        run(a.changeMode, Mode::global);
        break;
      // specsFor never registers this action, so a press with its number does nothing.
      case HotAction::directMode:
        break;
      case HotAction::delayTest:
        // Tested here and not through run, so the groups are read only when there is an action to
        // receive them.
        if (a.delayTestGroups)
          a.delayTestGroups(deps_.container->read(currentGroupsStateProvider).value);
        break;
      case HotAction::updateProfiles:
        run(a.updateProfiles);
        break;
      case HotAction::copyEnv:
        run(a.copyProxyEnv);
        break;
      case HotAction::exit:
        run(a.handleExit);
        break;
    }
  } catch (...) {
    // Catches what an action throws while being started; what it does later is outside this block.
    logUncaughtError(std::current_exception());
  }
}

}  // namespace tw
