// ProviderBase: the immutable key of a holder: its name, lifetime and scoping.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tw::state {
class Container;
}

namespace tw::state {

// keepAlive: the value stays while nobody watches it; autoDispose: released at the end of the
// turn in which its last watcher or listener went.
enum class Lifetime { keepAlive, autoDispose };

namespace detail {

class ElementBase;

// The type-erased replacement of a holder's build, made by a provider's overrideWith*.
struct OverrideBase {
  virtual ~OverrideBase() = default;
};

class ProviderBase {
 public:
  ProviderBase(std::string name, Lifetime lifetime) : name_(std::move(name)), lifetime_(lifetime) {}
  virtual ~ProviderBase() = default;
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;

  const std::string& name() const { return name_; }
  Lifetime lifetime() const { return lifetime_; }
  // A scoped holder has no usable build: a container chain must override it.
  bool isScoped() const { return scoped_; }
  // Holders whose overrides in a child container make this one live there too.
  const std::vector<const ProviderBase*>& dependencies() const { return dependencies_; }

  virtual std::unique_ptr<ElementBase> createElement(Container& c,
                                                     const OverrideBase* override) const = 0;

 protected:
  std::string name_;
  Lifetime lifetime_;
  bool scoped_ = false;
  std::vector<const ProviderBase*> dependencies_;
};

}  // namespace detail

// One start-up or scoped override: a holder and its replacement build.
struct Override {
  const detail::ProviderBase* provider = nullptr;
  std::shared_ptr<const detail::OverrideBase> build;
};

}  // namespace tw::state
