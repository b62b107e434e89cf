/*
 * Delays and orders quote requests: the timer holds back the next one, the generation marks the
 * newest one sent, and alive_ cuts off callbacks after stop().
 */
#include "views/shop/requoter.h"

#include "platform/async/scheduler.h"

namespace tw::shop {

Requoter::Requoter(async::Duration delay, Apply apply) : delay_(delay), apply_(std::move(apply)) {}

Requoter::~Requoter() { stop(); }

void Requoter::request(Send send) {
  // Only the waiting request is replaced; an answer already on its way stays valid until sendNow()
  // takes a new token.
  timer_.cancel();
  if (delay_.count() <= 0) {
    sendNow(send);
    return;
  }
  timer_ = async::Scheduler::require().timer(
      delay_, [this, alive = std::weak_ptr<bool>(alive_), send = std::move(send)] {
        if (alive.lock()) sendNow(send);
      });
}

void Requoter::cancelPending() { timer_.cancel(); }

void Requoter::stop() {
  timer_.cancel();
  *alive_ = false;
  // A fresh flag lets request() work again after stop().
  alive_ = std::make_shared<bool>(true);
  generation_.invalidate();
}

void Requoter::sendNow(const Send& send) {
  const auto token = generation_.next();
  std::weak_ptr<bool> alive = alive_;
  send().onDone([this, alive, token](const async::Future<gateway::ShopQuote>& f) {
    const auto life = alive.lock();
    // If A is sent, then B, A's late answer fails here.
    if (!life || !*life || !generation_.isCurrent(token)) return;
    if (f.hasError())
      apply_(nullptr, f.error());
    else
      apply_(&f.value(), nullptr);
  });
}

}  // namespace tw::shop
