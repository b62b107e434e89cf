// AsyncProvider<T>: a derived holder that loads asynchronously and publishes AsyncValue<T>.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/async_value.h"
#include "platform/state/detail/async_element.h"
#include "platform/state/detail/provider_base.h"
#include "platform/state/ref.h"
#include "platform/state/retry_rule.h"

namespace tw::state {

namespace detail {
template <class T>
class AsyncProviderElement final : public AsyncElement<T> {
 public:
  using BuildFn = std::function<async::Future<T>(Ref&)>;
  AsyncProviderElement(Container& c, const ProviderBase& p, const BuildFn& build,
                       const RetryRule& rule)
      : AsyncElement<T>(c, p, rule), build_(build) {}

 protected:
  async::Future<T> callBuild(Ref& ref) override { return build_(ref); }

 private:
  // Refers to the provider's build_ or the override's fn, so whichever it is must outlive the
  // element. The container holds its overrides by shared_ptr, but it holds providers only by
  // address.
  const BuildFn& build_;
};
}  // namespace detail

// A derived asynchronous value: build returns Future<T> (a coroutine is fine).
template <class T>
class AsyncProvider final : public detail::ProviderBase {
 public:
  using ValueType = AsyncValue<T>;
  using DataType = T;
  using ElementType = detail::AsyncProviderElement<T>;
  using BuildFn = std::function<async::Future<T>(Ref&)>;

  AsyncProvider(std::string name, Lifetime lifetime, BuildFn build, RetryRule retry = defaultRetry,
                std::vector<const detail::ProviderBase*> dependencies = {})
      : ProviderBase(std::move(name), lifetime),
        build_(std::move(build)),
        retry_(std::move(retry)) {
    dependencies_ = std::move(dependencies);
  }

  Override overrideWithValue(T value) const {
    // The value is captured once and handed out by copy on each build, so invalidating the holder
    // yields it again.
    return overrideWith([value = std::move(value)](Ref&) { return async::makeReadyFuture(value); });
  }
  Override overrideWith(BuildFn build) const {
    // Tagged with this, because the container finds overrides by provider address; another
    // provider with the same name is unaffected.
    return Override{this, std::make_shared<detail::BuildOverride<BuildFn>>(std::move(build))};
  }
  std::unique_ptr<detail::ElementBase> createElement(Container& c,
                                                     const detail::OverrideBase* o) const override {
    // fn must stay a reference: the element stores a reference to it, and a local copy would
    // dangle once this function returns.
    const BuildFn& fn = o ? static_cast<const detail::BuildOverride<BuildFn>*>(o)->fn : build_;
    return std::make_unique<ElementType>(c, *this, fn, retry_);
  }

 private:
  BuildFn build_;
  RetryRule retry_;
};

// In a build: the data of an asynchronous holder as a future, with a dependency on it.
template <class P>
async::Future<typename P::DataType> watchFuture(Ref& ref, const P& p) {
  // Only the dependency is wanted here, so the watched value is dropped. The element is then
  // looked up from the ref's container, so an override there is honoured.
  ref.watch(p);
  return ref.container().element(p).settled();
}

}  // namespace tw::state

#include "platform/state/async_notifier.h"
