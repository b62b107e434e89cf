/*
 * Runs system proxy switches one at a time by chaining each step to the tail of the one before.
 * apply queues a wanted state and close queues a last switch-off, while applied_ and its stored
 * copy record whether there is something to undo. The queued steps hold a plain pointer to the
 * queue, so it must outlive its unfinished tail.
 */
#include "desktop/system_proxy_queue.h"

#include <exception>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/prefs/preferences_store.h"

namespace tw::desktop {

bool PreferencesProxyAppliedStore::load() {
  return store_ && store_->isOpen() && store_->getBool(kKey).value_or(false);
}

void PreferencesProxyAppliedStore::save(bool applied) {
  if (!store_ || !store_->isOpen()) return;
  try {
    // Off is stored by removing the key, which load reads as false.
    if (applied)
      store_->setBool(kKey, true);
    else
      store_->remove(kKey);
  } catch (const std::exception& e) {
    commonPrint().log(std::string("saving the system proxy mark failed: ") + e.what(),
                      LogLevel::warning);
  }
}

SystemProxyQueue::SystemProxyQueue(std::shared_ptr<Proxy> proxy,
                                   std::shared_ptr<ProxyAppliedStore> store)
    : proxy_(std::move(proxy)), store_(std::move(store)), tail_(async::makeReadyFuture()) {
  if (store_ && store_->load()) {
    applied_ = true;
    commonPrint().log(
        "The system proxy was left on by an earlier run; it is switched off at the first stop");
  }
}

void SystemProxyQueue::setApplied(bool applied) {
  if (applied_ == applied) return;
  applied_ = applied;
  if (store_) store_->save(applied);
}

async::Future<void> SystemProxyQueue::enqueue(std::function<async::Future<void>()> step) {
  // The handler is part of the chain, so a step that throws is logged and the next one still runs.
  tail_ =
      tail_.then([step = std::move(step)]() { return step(); })
          .catchError([](std::exception_ptr e) {
            commonPrint().log("update system proxy failed: " + compactError(e), LogLevel::warning);
          });
  return tail_;
}

async::Future<void> SystemProxyQueue::apply(ProxyState state) {
  return enqueue([this, state = std::move(state)]() { return applyStep(state); });
}

async::Future<void> SystemProxyQueue::close() {
  // Set at once and not in a queued step: applies still waiting find it and do nothing, then the
  // stop queued here undoes what is on.
  closed_ = true;
  return enqueue([this]() { return stopStep(); });
}

async::Future<void> SystemProxyQueue::applyStep(ProxyState state) {
  if (closed_) co_return;
  if (!state.isStart || !state.systemProxy) {
    co_await stopStep();
    co_return;
  }
  // Marked before the commands run: a crash half-way still leaves the mark for the next run.
  setApplied(true);
  // Out of range goes in as 0, which startProxy refuses, never as a wrapped-around port.
  const int port = state.port >= 1 && state.port <= 65535 ? static_cast<int>(state.port) : 0;
  auto answered = proxy_->startProxy(port, state.bassDomain);
  // The mark stays after a failed start, since some commands may have taken effect and the next
  // stop must undo them.
  if (!co_await answered) commonPrint().log("update system proxy failed", LogLevel::warning);
}

async::Future<void> SystemProxyQueue::stopStep() {
  // A proxy this app did not switch on is left alone. After a failed stop the mark remains, so a
  // later stop tries again.
  if (!applied_) co_return;
  auto answered = proxy_->stopProxy();
  if (co_await answered)
    setApplied(false);
  else
    commonPrint().log("update system proxy failed", LogLevel::warning);
}

}  // namespace tw::desktop
