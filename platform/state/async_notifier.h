// AsyncNotifier<T> and AsyncNotifierProvider<N>: a holder class that loads in build, then publishes
// through operations.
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

template <class N>
class AsyncNotifierProvider;
namespace detail {
template <class N>
class AsyncNotifierElement;
}

// A holder class that loads in build and then changes its value through operations
// (setData, setState); an explicit write discards a load still running.
template <class T>
class AsyncNotifier : public std::enable_shared_from_this<AsyncNotifier<T>> {
 public:
  using value_type = AsyncValue<T>;
  using data_type = T;
  virtual ~AsyncNotifier() = default;
  virtual async::Future<T> build(Ref& ref) = 0;

  const AsyncValue<T>& state() const { return element_->get(); }
  // Once the element is gone or disposed the write is dropped without an error, so an operation
  // that finishes late can still call this.
  void setState(AsyncValue<T> v) {
    if (mounted()) element_->write(std::move(v));
  }
  void setData(T v) { setState(AsyncValue<T>::data(std::move(v))); }
  // Completes with the data (or the final failure) of the current load.
  async::Future<T> future() const { return element_->settled(); }
  // element_ is null before the first build and after the element is destroyed; isDisposed()
  // covers the time between disposal and destruction.
  bool mounted() const { return element_ && !element_->isDisposed(); }
  std::uint64_t revision() const { return element_ ? element_->version() : 0; }
  Container& container() const { return element_->container(); }
  template <class P>
  decltype(auto) read(const P& p) const {
    return element_->container().read(p);
  }
  std::shared_ptr<AsyncNotifier<T>> shared() { return this->shared_from_this(); }

 private:
  template <class>
  friend class detail::AsyncNotifierElement;
  // Not owned. callBuild() sets it before the first build and the element's destructor clears it.
  detail::AsyncElement<T>* element_ = nullptr;
};

namespace detail {
// Owns a share of the notifier, but only refers to the factory and seed held by the provider or
// its override, so these must outlive the element.
template <class N>
class AsyncNotifierElement final : public AsyncElement<typename N::data_type> {
 public:
  using T = typename N::data_type;
  using Factory = std::function<std::shared_ptr<N>()>;
  using SeedFn = std::function<async::Future<T>(Ref&)>;
  AsyncNotifierElement(Container& c, const ProviderBase& p, const Factory& f, const SeedFn* seed,
                       const RetryRule& rule)
      : AsyncElement<T>(c, p, rule), factory_(f), seed_(seed) {}
  ~AsyncNotifierElement() override {
    // Others may still hold the notifier through shared(); clearing the link makes mounted() false
    // for them.
    if (notifier_) notifier_->element_ = nullptr;
  }
  // Valid only once callBuild() has created the notifier, which is why Container::notifier() calls
  // ensureFresh() first.
  N& notifierObject() { return *notifier_; }

 protected:
  async::Future<T> callBuild(Ref& ref) override {
    // The object is created once and kept for later builds, so its own fields survive an
    // invalidation. The link is set before build() runs, which lets build() use mounted() and
    // container().
    if (!notifier_) {
      notifier_ = factory_();
      notifier_->element_ = this;
    }
    return seed_ ? (*seed_)(ref) : notifier_->build(ref);
  }

 private:
  const Factory& factory_;
  const SeedFn* seed_;
  std::shared_ptr<N> notifier_;
};

// An empty seed means that only the factory is replaced and the notifier's own build() runs.
template <class N>
struct AsyncNotifierOverride final : OverrideBase {
  std::function<std::shared_ptr<N>()> factory;
  std::function<async::Future<typename N::data_type>(Ref&)> seed;
};
}  // namespace detail

template <class N>
class AsyncNotifierProvider final : public detail::ProviderBase {
 public:
  using T = typename N::data_type;
  using ValueType = AsyncValue<T>;
  using DataType = T;
  using ElementType = detail::AsyncNotifierElement<N>;
  using Factory = std::function<std::shared_ptr<N>()>;

  AsyncNotifierProvider(
      std::string name, Lifetime lifetime, Factory factory = [] { return std::make_shared<N>(); },
      RetryRule retry = defaultRetry, std::vector<const detail::ProviderBase*> dependencies = {})
      : ProviderBase(std::move(name), lifetime),
        factory_(std::move(factory)),
        retry_(std::move(retry)) {
    dependencies_ = std::move(dependencies);
  }

  Override overrideWithValue(T value) const {
    auto o = std::make_shared<detail::AsyncNotifierOverride<N>>();
    o->factory = factory_;
    // Each build returns a new copy of value, so the override also holds after an invalidation.
    o->seed = [value = std::move(value)](Ref&) { return async::makeReadyFuture(value); };
    return Override{this, o};
  }
  Override overrideWith(Factory factory) const {
    auto o = std::make_shared<detail::AsyncNotifierOverride<N>>();
    o->factory = std::move(factory);
    return Override{this, o};
  }
  std::unique_ptr<detail::ElementBase> createElement(Container& c,
                                                     const detail::OverrideBase* o) const override {
    if (!o) return std::make_unique<ElementType>(c, *this, factory_, nullptr, retry_);
    // The cast relies on the container looking overrides up by provider address and on both
    // override functions above storing this type under that address.
    auto* ao = static_cast<const detail::AsyncNotifierOverride<N>*>(o);
    // The pointer leads into the override, not to a copy; an empty seed becomes null so that
    // callBuild() falls through to build().
    return std::make_unique<ElementType>(c, *this, ao->factory, ao->seed ? &ao->seed : nullptr,
                                         retry_);
  }

 private:
  Factory factory_;
  RetryRule retry_;
};

}  // namespace tw::state
