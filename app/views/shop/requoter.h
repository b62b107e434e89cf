// Requoter: asks for a quote after the choices have been still for a while, and lets only the
// newest request's answer or failure through.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "gateway/shop_records.h"
#include "platform/async/future.h"
#include "platform/async/generation.h"
#include "platform/async/timer.h"

namespace tw::shop {

inline constexpr async::Duration kRequoteDelay{250};

class Requoter {
 public:
  using Send = std::function<async::Future<gateway::ShopQuote>()>;
  // The newest request's outcome: a quote, or its failure.
  using Apply = std::function<void(const gateway::ShopQuote*, std::exception_ptr)>;

  // delay 0 sends at once.
  Requoter(async::Duration delay, Apply apply);
  ~Requoter();
  Requoter(const Requoter&) = delete;
  Requoter& operator=(const Requoter&) = delete;

  // Replaces a pending request; `send` is called when the delay has passed.
  void request(Send send);
  // Drops a pending request; an answer already on its way still arrives.
  void cancelPending();
  // The page is gone: nothing pending, and no answer is applied any more.
  void stop();

  std::uint64_t sent() const { return generation_.current(); }
  bool pending() const { return timer_.isActive(); }

 private:
  void sendNow(const Send& send);

  async::Duration delay_;
  Apply apply_;
  async::Generation generation_;
  async::Timer timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::shop
