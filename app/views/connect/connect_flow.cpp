/*
 * Drives the home page's connect button: it checks the line, starts the core, tests that traffic
 * passes, and otherwise stops again and offers a way out. The displayed state is the pending step
 * if there is one, else the running flag. Each attempt takes a generation number, and raising it
 * is how a newer action cancels an older one. Coroutines also hold a weak guard, since the flow
 * may be destroyed while they wait.
 */
#include "views/connect/connect_flow.h"

#include <exception>
#include <utility>

#include "l10n/app_localizations.h"
#include "platform/async/combinators.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "views/shared/node_picker.h"

namespace tw::connect {
namespace {

std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

ConnectFlow::ConnectFlow(state::Container& container, ConnectPorts ports,
                         std::function<void()> changed)
    : container_(container), ports_(std::move(ports)), changed_(std::move(changed)) {
  runningWatch_ = container_.listen(
      isStartProvider,
      [this](const bool*, const bool& running) {
        running_ = running;
        notify();
      },
      true);
  profileWatch_ = container_.listen(
      currentProfileProvider,
      [this](const std::optional<Profile>*, const std::optional<Profile>& profile) {
        // Only the presence of a profile matters to the button, so switching from one profile to
        // another notifies nobody.
        if (hasProfile_ == profile.has_value()) return;
        hasProfile_ = profile.has_value();
        notify();
      },
      true);
}

ConnectFlow::~ConnectFlow() = default;

ConnectState ConnectFlow::displayed() const {
  if (pending_) return *pending_;
  return running_ ? ConnectState::connected : ConnectState::disconnected;
}

// During the line check the button stays enabled so that a tap can cancel it; while the core
// starts or stops it does not. A blocked home or a missing profile prevents connecting but never
// disconnecting.
bool ConnectFlow::enabled() const {
  if (step_) return true;
  if (pending_) return false;
  return running_ || (hasProfile_ && !blocked_);
}

void ConnectFlow::setHomeBlocked(bool blocked) {
  if (blocked_ == blocked) return;
  blocked_ = blocked;
  notify();
}

bool ConnectFlow::isStart() const { return container_.read(isStartProvider); }

bool ConnectFlow::tunOn() const { return container_.read(patchClashConfigProvider).tun.enable; }

void ConnectFlow::notify() {
  if (changed_) changed_();
}

async::Future<void> ConnectFlow::toggle() {
  if (!enabled()) return async::makeReadyFuture();
  if (ports_.haptic) ports_.haptic();
  if (step_) {
    // The running pre-check finds itself stale when it returns.
    ++generation_;
    step_.reset();
    pending_.reset();
    notify();
    return async::makeReadyFuture();
  }
  // Raising the generation also ends a traffic check still running for this connection, so it will
  // not stop the core or prompt a second time.
  if (isStart()) {
    ++generation_;
    pending_ = ConnectState::disconnecting;
    notify();
    return setRunning(false).then([](const bool&) {});
  }
  return connect(true);
}

// Failures come back as false instead of an exception. The pending state is cleared on either
// outcome, which returns the display to the running flag.
async::Future<bool> ConnectFlow::setRunning(bool running) {
  auto alive = guard_.weak();
  const bool initialize = running && !container_.read(initProvider);
  bool ok = false;
  try {
    auto call = ports_.setRunning(running, initialize);
    ok = co_await call;
  } catch (...) {
    ok = false;  // the port has reported it
  }
  if (!alive.expired()) {
    pending_.reset();
    notify();
  }
  co_return ok;
}

// With check false the line check before the start is skipped, but the traffic test after it still
// runs.
async::Future<void> ConnectFlow::connect(bool check) {
  auto alive = guard_.weak();
  const std::uint64_t token = ++generation_;
  pending_ = ConnectState::connecting;
  notify();
  // The guard is tested first, because generation_ must not be read once the flow is gone.
  auto current = [this, alive, token] { return !alive.expired() && generation_ == token; };

  if (ports_.profileSettled) {
    auto settled = ports_.profileSettled();
    co_await settled;
    if (!current()) co_return;
  }
  std::optional<LineTarget> target;
  // Before the core is initialized no target is asked for, so the first start goes without a line
  // check; the target is then fetched after the start.
  if (container_.read(initProvider)) target = ports_.lineTarget();

  if (check && target) {
    step_ = target->autoGroup ? ConnectStep::finding : ConnectStep::checking;
    notify();
    auto probe = target->autoGroup ? ports_.raceLines(*target)
                                   : ports_.lineAnswers(*target->line, target->testUrl);
    const bool answered = co_await probe;
    if (!current()) co_return;
    // Clearing the step ends the time in which a tap cancels. After an answer the connecting state
    // stays and the button is disabled until the start finishes.
    step_.reset();
    if (!answered) pending_.reset();
    notify();
    if (!answered) {
      // With Enhanced mode already on it cannot be suggested, so the prompt is about the line.
      // With it off, a dead chosen line first races the others: if one answers, automatic choice
      // is offered, else Enhanced mode is.
      if (tunOn()) {
        auto prompt = deadPrompt(*target, false);
        co_await prompt;
        co_return;
      }
      if (target->line) {
        auto race = ports_.raceLines(*target);
        const bool another = co_await race;
        if (!current()) co_return;
        if (another) {
          auto prompt = deadPrompt(*target, false);
          co_await prompt;
          co_return;
        }
      }
      if (current()) {
        auto prompt = enhancedPrompt();
        co_await prompt;
      }
      co_return;
    }
  }

  auto start = setRunning(true);
  const bool started = co_await start;
  if (!started || !current()) co_return;
  if (!target) {
    target = ports_.lineTarget();
    if (!target) co_return;  // Global mode checks no lines
  }

  auto pause = async::delay(kCarryCheckDelay);
  co_await pause;
  if (!current() || !isStart()) co_return;

  // Read once, so the test and the prompt after the stop go by the same mode even if the setting
  // changes meanwhile.
  const bool tunOff = !tunOn();
  std::function<bool()> stillCurrent = [this, current] { return current() && isStart(); };
  auto carry = ports_.connectionCarries(*target, stillCurrent);
  bool carried = co_await carry;
  // With Enhanced mode off, traffic must also pass through the local proxy port; one success alone
  // does not count.
  if (carried && tunOff && current()) {
    auto local = ports_.localProxyCarries(container_.read(patchClashConfigProvider).mixedPort,
                                          target->testUrl);
    carried = co_await local;
  }
  if (carried || !current() || !isStart()) co_return;

  // This makes the attempt itself outdated, so from here on only the guard is checked, not
  // current().
  ++generation_;
  pending_ = ConnectState::disconnecting;
  notify();
  auto stop = setRunning(false);
  co_await stop;
  if (alive.expired()) co_return;
  if (tunOff) {
    auto prompt = enhancedPrompt();
    co_await prompt;
  } else {
    auto prompt = deadPrompt(*target, true);
    co_await prompt;
  }
}

bool ConnectFlow::profileStale() const { return ports_.profileStale && ports_.profileStale(); }

async::Future<void> ConnectFlow::stalePrompt() {
  const auto texts = currentAppLocalizations();
  return ports_.alert(s(texts->tip()), s(texts->homeProfileStale()));
}

async::Future<void> ConnectFlow::deadPrompt(LineTarget target, bool stopped) {
  // Another line or Enhanced mode cannot mend lines that are no longer there.
  if (profileStale()) return stalePrompt();
  return linePrompt(std::move(target), stopped);
}

// The target is taken by value because the coroutine goes on after its caller's copy may be gone.
// An automatic group has no better line to offer: after a stop it only informs, before a start it
// offers to connect anyway. A single chosen line gets the offer to switch to automatic.
async::Future<void> ConnectFlow::linePrompt(LineTarget target, bool stopped) {
  auto alive = guard_.weak();
  const auto texts = currentAppLocalizations();
  if (target.autoGroup) {
    if (stopped) {
      auto shown = ports_.alert(s(texts->homeLineStopped()), s(texts->homeNoLineAnswers()));
      co_await shown;
      co_return;
    }
    auto asked = ports_.ask(ConnectMessage{s(texts->tip()), s(texts->homeNoLineAnswers()),
                                           s(texts->homeConnectAnyway()), s(texts->cancel())});
    const bool again = co_await asked;
    if (!again || alive.expired() || isStart()) co_return;
    // No line check this time, as it has just failed and the user chose to go on regardless.
    auto retry = connect(false);
    co_await retry;
    co_return;
  }
  const std::string label = ports_.lineLabel ? ports_.lineLabel(*target.line) : *target.line;
  const std::string title = stopped ? s(texts->homeLineStopped())
                                    : s(texts->homeLineDeadTitle(QString::fromStdString(label)));
  auto asked = ports_.ask(ConnectMessage{title, s(texts->homeLineDeadBody()),
                                         s(texts->homeUseAutomatic()), s(texts->cancel())});
  const bool useAutomatic = co_await asked;
  if (!useAutomatic || alive.expired()) co_return;
  const std::optional<Profile> profile = container_.read(currentProfileProvider);
  const auto picker = lines::nodePickerOf(container_.read(groupsProvider),
                                          profile ? profile->matchTarget : std::nullopt);
  // The groups may hold no automatic entry to switch to; the flow then ends without reconnecting.
  if (!picker || !picker->automatic) co_return;
  ports_.chooseNode(picker->group.name, *picker->automatic);
  auto pause = async::delay(kReconnectDelay);
  co_await pause;
  if (alive.expired() || isStart()) co_return;
  // The newly chosen automatic entry has not been tested, so this retry includes the line check.
  auto retry = connect(true);
  co_await retry;
}

async::Future<void> ConnectFlow::enhancedPrompt() {
  if (profileStale()) return stalePrompt();
  return enhancedQuestion();
}

async::Future<void> ConnectFlow::enhancedQuestion() {
  auto alive = guard_.weak();
  const auto texts = currentAppLocalizations();
  auto asked = ports_.ask(ConnectMessage{s(texts->homeEnhancedSuggestTitle()),
                                         s(texts->homeEnhancedSuggestBody()),
                                         s(texts->homeEnhancedTurnOn()), s(texts->cancel())});
  const bool turnOn = co_await asked;
  if (!turnOn || alive.expired()) co_return;
  auto enhanced = ports_.setEnhancedMode(true);
  co_await enhanced;
  // The setting is read again because agreeing does not prove that the mode came on; if it is
  // still off, no reconnect follows.
  if (alive.expired() || !tunOn()) co_return;
  auto pause = async::delay(kReconnectDelay);
  co_await pause;
  // The connection may have been started by other means during the pause, and a second start is
  // then left out.
  if (alive.expired() || isStart()) co_return;
  auto retry = connect(false);
  co_await retry;
}

}  // namespace tw::connect
