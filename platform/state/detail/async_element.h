// AsyncElement<T>: an element whose build yields a Future<T>, published as loading, data or error.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/async/future.h"
#include "platform/async/timer.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"
#include "platform/state/detail/typed_element.h"
#include "platform/state/retry_rule.h"

namespace tw::state::detail {

// A build shows loading with the previous data; its result is published only while it is the
// newest build (a rebuild, an explicit write or disposal discards an older result). A failure
// is retried by the rule unless it is the very error of a watched holder; while a retry waits
// the value is loading with the failure. settled() completes with the first data or final
// failure of the current load.
template <class T>
class AsyncElement : public Element<AsyncValue<T>> {
 public:
  using Base = Element<AsyncValue<T>>;
  AsyncElement(Container& c, const ProviderBase& p, const RetryRule& rule)
      : Base(c, p), rule_(rule) {
    quiet(settled_);
  }
  ~AsyncElement() override { retryTimer_.cancel(); }

  std::exception_ptr currentError() const override {
    auto v = this->peek();
    return v && !v->isLoading() ? v->error() : nullptr;
  }
  async::Future<T> settled() {
    this->ensureFresh();
    return settled_.future();
  }
  // An explicit write: wins over a build still running.
  void write(AsyncValue<T> v) {
    ++generation_;
    retryTimer_.cancel();
    if (v.kind() == AsyncValue<T>::Kind::data) {
      if (settled_.isCompleted()) {
        settled_ = async::Promise<T>();
        quiet(settled_);
      }
      settled_.setValue(*v.valueOrNull());
    }
    this->set(std::move(v));
  }

 protected:
  virtual async::Future<T> callBuild(Ref& ref) = 0;

  void performBuild(Ref& ref) override {
    const auto gen = ++generation_;
    retryTimer_.cancel();
    if (!retrying_) {
      retryCount_ = 0;
      if (settled_.isCompleted()) {
        settled_ = async::Promise<T>();
        quiet(settled_);
      }
    }
    async::Future<T> f;
    try {
      f = callBuild(ref);
    } catch (...) {
      f = async::makeFailedFuture<T>(std::current_exception());
    }
    if (f.isReady()) {
      settle(f);
      return;
    }
    AsyncValue<T> previous = this->peek() ? *this->peek() : AsyncValue<T>();
    if (!retrying_) this->set(AsyncValue<T>::loading().withPrevious(previous));
    std::weak_ptr<char> life = this->lifeToken();
    f.onDone([this, life, gen](const async::Future<T>& r) {
      if (life.expired() || this->isDisposed() || gen != generation_) return;
      settle(r);
    });
  }

 private:
  // Nobody has to await a load: its failure is already published as the value.
  static void quiet(const async::Promise<T>& p) { p.future().ignore(); }

  bool fromDependency(const std::exception_ptr& e) const {
    auto match = [&](const auto& d) { return d.source->currentError() == e; };
    return std::any_of(this->deps_.begin(), this->deps_.end(), match) ||
           std::any_of(this->newDeps_.begin(), this->newDeps_.end(), match);
  }

  void settle(const async::Future<T>& r) {
    AsyncValue<T> previous = this->peek() ? *this->peek() : AsyncValue<T>();
    if (auto e = r.error()) {
      std::optional<Duration> wait;
      if (!fromDependency(e) && rule_) wait = rule_(retryCount_, e);
      if (wait) {
        ++retryCount_;
        this->set(AsyncValue<T>::error(e).withPrevious(previous).asLoading());
        std::weak_ptr<char> life = this->lifeToken();
        retryTimer_ = this->container().scheduler().timer(*wait, [this, life] {
          if (life.expired() || this->isDisposed()) return;
          retrying_ = true;
          try {
            this->rebuild();
          } catch (...) {
          }
          retrying_ = false;
        });
        return;
      }
      this->set(AsyncValue<T>::error(e).withPrevious(previous));
      settled_.setError(e);
      return;
    }
    this->set(AsyncValue<T>::data(r.value()));
    settled_.setValue(r.value());
  }

  const RetryRule& rule_;
  std::uint64_t generation_ = 0;
  int retryCount_ = 0;
  bool retrying_ = false;
  async::Timer retryTimer_;
  async::Promise<T> settled_;
};

}  // namespace tw::state::detail
