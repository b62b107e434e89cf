// Provider<T>: a derived holder whose value is computed by a build function from the holders it
// watches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/state/detail/provider_base.h"
#include "platform/state/detail/typed_element.h"
#include "platform/state/ref.h"

namespace tw::state {

// Tag for holders that exist only to be overridden in a child container (an editor's draft).
struct ScopedTag {};
inline constexpr ScopedTag scoped{};

template <class T>
class Provider;

namespace detail {
template <class T>
class ProviderElement final : public Element<T> {
 public:
  using BuildFn = std::function<T(Ref&)>;
  ProviderElement(Container& c, const ProviderBase& p, const BuildFn& build)
      : Element<T>(c, p), build_(build) {}

 protected:
  // Whatever the build function throws is stored, and get() rethrows it to readers until a later
  // set clears it. A result equal to the current value leaves the version alone, unless an error
  // stood in between.
  void performBuild(Ref& ref) override {
    try {
      this->set(build_(ref));
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  // A reference, not a copy: it points into the provider or into the override's payload, and
  // whichever it is must outlive the element.
  const BuildFn& build_;
};
}  // namespace detail

template <class T>
class Provider final : public detail::ProviderBase {
 public:
  using ValueType = T;
  using ElementType = detail::ProviderElement<T>;
  using BuildFn = std::function<T(Ref&)>;

  Provider(std::string name, Lifetime lifetime, BuildFn build,
           std::vector<const detail::ProviderBase*> dependencies = {})
      : ProviderBase(std::move(name), lifetime), build_(std::move(build)) {
    dependencies_ = std::move(dependencies);
  }
  // build_ stays empty here, so a build without an override calls an empty std::function, whose
  // std::bad_function_call becomes the element's error.
  Provider(ScopedTag, std::string name, Lifetime lifetime = Lifetime::keepAlive)
      : ProviderBase(std::move(name), lifetime) {
    scoped_ = true;
  }

  Override overrideWithValue(T value) const {
    return overrideWith([value = std::move(value)](Ref&) { return value; });
  }
  Override overrideWith(BuildFn build) const {
    return Override{this, std::make_shared<detail::BuildOverride<BuildFn>>(std::move(build))};
  }

  std::unique_ptr<detail::ElementBase> createElement(Container& c,
                                                     const detail::OverrideBase* o) const override {
    // The cast does not check its argument: o must be a payload made by overrideWith of a Provider
    // with this same T. Both branches are lvalues, so fn refers to the stored function itself and
    // not to a temporary.
    const BuildFn& fn = o ? static_cast<const detail::BuildOverride<BuildFn>*>(o)->fn : build_;
    return std::make_unique<ElementType>(c, *this, fn);
  }

 private:
  BuildFn build_;
};

}  // namespace tw::state
