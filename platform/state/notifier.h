// Notifier<T> and NotifierProvider<N>: a holder class with a build and operations that publish new
// values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/state/detail/provider_base.h"
#include "platform/state/detail/typed_element.h"
#include "platform/state/ref.h"

namespace tw::state {

template <class N>
class NotifierProvider;
namespace detail {
template <class N>
class NotifierElement;
}

// Derive a holder class from Notifier<T>, give it `T build(Ref&)` and operations that call
// setValue/update. The object lives as long as its element; a rebuild (a watched input
// changed, an invalidate) calls build again on the same object. After disposal mounted() is
// false and writes are ignored, so a late asynchronous caller that kept the object alive
// (shared()) does no harm.
template <class T>
class Notifier : public std::enable_shared_from_this<Notifier<T>> {
 public:
  using value_type = T;
  virtual ~Notifier() = default;
  virtual T build(Ref& ref) = 0;

  const T& value() const { return element_->get(); }
  // Publishes when not equal (==) to the current value.
  void setValue(T v) {
    if (mounted()) element_->set(std::move(v));
  }
  template <class F>
  void update(F f) {
    if (mounted()) setValue(f(value()));
  }
  bool mounted() const { return element_ && !element_->isDisposed(); }
  // Grows by one on every published change: "is the value still the one I published?"
  std::uint64_t revision() const { return element_ ? element_->version() : 0; }
  Container& container() const { return element_->container(); }
  template <class P>
  decltype(auto) read(const P& p) const {
    return element_->container().read(p);
  }
  std::shared_ptr<Notifier<T>> shared() { return this->shared_from_this(); }

 private:
  template <class>
  friend class detail::NotifierElement;
  detail::Element<T>* element_ = nullptr;
};

namespace detail {
template <class N>
class NotifierElement final : public Element<typename N::value_type> {
 public:
  using T = typename N::value_type;
  using Factory = std::function<std::shared_ptr<N>()>;
  using SeedFn = std::function<T(Ref&)>;
  NotifierElement(Container& c, const ProviderBase& p, const Factory& factory, const SeedFn* seed)
      : Element<T>(c, p), factory_(factory), seed_(seed) {}
  ~NotifierElement() override { unmount(); }
  N& notifierObject() { return *notifier_; }

 protected:
  void performBuild(Ref& ref) override {
    if (!notifier_) {
      notifier_ = factory_();
      notifier_->element_ = this;
    }
    try {
      this->set(seed_ ? (*seed_)(ref) : notifier_->build(ref));
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  void unmount() {
    if (notifier_) notifier_->element_ = nullptr;
  }
  const Factory& factory_;
  const SeedFn* seed_;
  std::shared_ptr<N> notifier_;
};

template <class N>
struct NotifierOverride final : OverrideBase {
  std::function<std::shared_ptr<N>()> factory;
  std::function<typename N::value_type(Ref&)> seed;
};
}  // namespace detail

template <class N>
class NotifierProvider final : public detail::ProviderBase {
 public:
  using T = typename N::value_type;
  using ValueType = T;
  using ElementType = detail::NotifierElement<N>;
  using Factory = std::function<std::shared_ptr<N>()>;

  NotifierProvider(
      std::string name, Lifetime lifetime, Factory factory = [] { return std::make_shared<N>(); },
      std::vector<const detail::ProviderBase*> dependencies = {})
      : ProviderBase(std::move(name), lifetime), factory_(std::move(factory)) {
    dependencies_ = std::move(dependencies);
  }

  // The holder keeps its class and operations; its build yields `value` instead.
  Override overrideWithValue(T value) const {
    auto o = std::make_shared<detail::NotifierOverride<N>>();
    o->factory = factory_;
    o->seed = [value = std::move(value)](Ref&) { return value; };
    return Override{this, o};
  }
  // Another holder object (a fake of a subclass) in place of the real one.
  Override overrideWith(Factory factory) const {
    auto o = std::make_shared<detail::NotifierOverride<N>>();
    o->factory = std::move(factory);
    return Override{this, o};
  }

  std::unique_ptr<detail::ElementBase> createElement(Container& c,
                                                     const detail::OverrideBase* o) const override {
    if (!o) return std::make_unique<ElementType>(c, *this, factory_, nullptr);
    auto* no = static_cast<const detail::NotifierOverride<N>*>(o);
    return std::make_unique<ElementType>(c, *this, no->factory, no->seed ? &no->seed : nullptr);
  }

 private:
  Factory factory_;
};

}  // namespace tw::state
