// ElementBase: the live state of one holder in one container: value version, dependencies,
// listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::state {
class Container;
class Ref;
}  // namespace tw::state

namespace tw::state::detail {

class ProviderBase;

// A selected watch: recomputes the projection of the source's new value and tells whether it
// differs from the one seen at the last build.
struct SelectBase {
  virtual ~SelectBase() = default;
  virtual bool changed() = 0;
};

// Push-pull propagation: a change bumps `version` and marks the dependents stale (push);
// a stale element checks its sources' versions (and selected projections) when it is read or
// flushed, and rebuilds only when one of them really changed (pull). So a derived holder
// whose inputs published equal values, or whose selected field did not move, never rebuilds.
class ElementBase {
 public:
  ElementBase(Container& container, const ProviderBase& provider);
  virtual ~ElementBase();
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  Container& container() const { return container_; }
  const ProviderBase& provider() const { return provider_; }
  const std::string& name() const;
  std::uint64_t version() const { return version_; }
  bool isDisposed() const { return disposed_; }
  std::weak_ptr<char> lifeToken() const { return life_; }

  // Brings the value up to date (builds on first use).
  void ensureFresh();
  // Rebuild at the next read or flush (at once in the flush when listened).
  void invalidate();

  // The failure of the current value, if any (used to tell dependency failures apart).
  virtual std::exception_ptr currentError() const { return nullptr; }

  void addListener() { ++listeners_; }
  void removeListener();
  bool hasSubscribers() const { return listeners_ > 0 || !dependents_.empty(); }

  // Called by the container.
  void dispose();
  void detachFromSources();

 protected:
  friend class tw::state::Ref;
  friend class tw::state::Container;

  struct Dep {
    ElementBase* source;
    std::uint64_t seen;
    std::unique_ptr<SelectBase> select;  // null: any change counts
  };

  // Runs the typed build with a fresh Ref; implementations call valueChanged() on change.
  virtual void performBuild(Ref& ref) = 0;
  // Runs once a build has finished (the element no longer building): what the build published
  // reaches its listeners here, so a listener may read the element again.
  virtual void afterBuild() {}
  // Runs the disposers of the current build and drops its ref.listen subscriptions.
  void tearDownBuild();
  void rebuild();
  void buildOnce();
  void valueChanged();
  void markDependentsStale();
  void addDependent(ElementBase* d);
  void removeDependent(ElementBase* d);

  Container& container_;
  const ProviderBase& provider_;
  std::uint64_t version_ = 0;
  bool built_ = false;
  bool stale_ = false;
  bool forced_ = false;
  bool building_ = false;
  bool disposed_ = false;
  std::vector<Dep> deps_;
  std::vector<Dep> newDeps_;
  std::vector<ElementBase*> dependents_;
  std::size_t listeners_ = 0;
  std::vector<std::function<void()>> disposers_;
  std::vector<std::function<void()>> buildSubscriptions_;  // cancel functions
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::state::detail
