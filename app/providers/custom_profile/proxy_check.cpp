/*
 * Delays, sends and filters the core's check of a definition under edit. update() restarts a timer
 * and takes a new generation token; when the timer fires, run() asks the core, and setError()
 * publishes the answer only if the token is still current. checkNow() asks directly, bypassing the
 * timer, the token and the held error.
 */
#include "providers/custom_profile/proxy_check.h"

#include "base/compact_error.h"
#include "models/clash/custom_proxy.h"
#include "providers/custom_profile/issue_providers.h"

namespace tw {

namespace {

// The core's first answer; a failure to ask is thrown on.
async::Future<std::string> ask(state::Container& container, const Json& definition) {
  return container.read(proxyValidatorProvider)({definition})
      .then([](const std::vector<std::string>& answers) {
        return answers.empty() ? std::string() : answers.front();
      });
}

}  // namespace

ProxyCheck::ProxyCheck(state::Container& container, std::function<void()> changed,
                       async::Scheduler& scheduler)
    : container_(container), changed_(std::move(changed)), scheduler_(scheduler) {}

ProxyCheck::~ProxyCheck() {
  *alive_ = false;
  // The timer's callback holds a bare `this`, so it must not fire after destruction.
  timer_.cancel();
}

void ProxyCheck::update(const Json& definition) {
  if (last_ && jsonSameContent(*last_, definition)) return;
  last_ = definition;
  timer_.cancel();
  // Taken now and not when the timer fires, so an answer still under way for the previous
  // definition is already stale during the wait.
  const auto token = generation_.next();
  timer_ = scheduler_.timer(delay, [this, token, definition]() { run(token, definition); });
}

void ProxyCheck::run(async::Generation::Token token, Json definition) {
  // The weak pointer expires with this object and is tested before any member is touched.
  std::weak_ptr<bool> alive = alive_;
  auto answered = [this, alive, token](std::string error) {
    // A late answer about an older definition is dropped.
    if (alive.expired() || !generation_.isCurrent(token)) return;
    setError(std::move(error));
  };
  async::Future<std::string> asked;
  try {
    asked = ask(container_, definition);
  } catch (...) {
    // A call that throws at once ends like one that fails later: the error is cleared.
    answered({});
    return;
  }
  asked.then([answered](const std::string& e) { answered(e); })
      .catchError([answered](std::exception_ptr) { answered({}); })
      .ignore();
}

async::Future<std::string> ProxyCheck::checkNow(const Json& definition) {
  try {
    return ask(container_, definition).catchError([](std::exception_ptr e) {
      // Unlike run(), a failure becomes text here, so a save does not mistake it for acceptance.
      return compactError(e);
    });
  } catch (...) {
    return async::makeReadyFuture(compactError(std::current_exception()));
  }
}

void ProxyCheck::setError(std::string error) {
  if (error == error_) return;
  error_ = std::move(error);
  if (changed_) changed_();
}

}  // namespace tw
