// Push-pull propagation, rebuilds and disposal of elements.
#include "platform/state/detail/element.h"

#include <algorithm>

#include "platform/async/log_sink.h"
#include "platform/state/container.h"
#include "platform/state/errors.h"
#include "platform/state/ref.h"
#include "platform/state/detail/typed_element.h"

namespace tw::state::detail {

ElementBase::ElementBase(Container& container, const ProviderBase& provider)
    : container_(container), provider_(provider) {}

ElementBase::~ElementBase() = default;

const std::string& ElementBase::name() const { return provider_.name(); }

// A first or forced build skips the source checks below, while a merely stale element rebuilds
// only if a source turns out to have moved. Finding the element still building means a read
// reached it from within its own build, so it throws rather than recurse without end.
void ElementBase::ensureFresh() {
  if (disposed_) throw DisposedError(name());
  if (building_) throw CircularDependencyError(name());
  if (!built_ || forced_) {
    rebuild();
    return;
  }
  if (!stale_) return;
  bool changed = false;
  for (auto& d : deps_) {
    d.source->ensureFresh();
    if (d.source->version_ == d.seen) continue;
    // Recorded even when the projection did not move, so the next check does not test the same
    // change again: with seen 3 and version 5, an unmoved selection leaves seen at 5 and the loop
    // goes on.
    d.seen = d.source->version_;
    if (!d.select || d.select->changed()) {
      changed = true;
      break;  // the rebuild re-reads every source
    }
  }
  // Reached only when no source threw; otherwise the mark stays and the next read checks again.
  // With nothing changed the version keeps its number, so dependents that compare it can skip
  // their rebuild too.
  stale_ = false;
  if (changed) rebuild();
}

void ElementBase::invalidate() {
  if (disposed_) return;
  forced_ = true;
  markDependentsStale();
  if (hasSubscribers()) container_.enqueueRefresh(this);
}

void ElementBase::tearDownBuild() {
  // Moved out first, so a callback that adds to these lists cannot disturb the loop over them.
  auto subs = std::move(buildSubscriptions_);
  buildSubscriptions_.clear();
  for (auto& cancel : subs) cancel();
  auto disposers = std::move(disposers_);
  disposers_.clear();
  for (auto& fn : disposers) {
    try {
      fn();
    } catch (...) {
      async::logMessage(
          async::LogSeverity::warning,
          "onDispose of " + name() + " failed: " + async::describeError(std::current_exception()));
    }
  }
}

void ElementBase::rebuild() {
  buildOnce();
  afterBuild();
}

void ElementBase::buildOnce() {
  building_ = true;
  tearDownBuild();
  newDeps_.clear();
  // Done in a destructor so that it also runs when performBuild throws: the element then keeps the
  // sources recorded up to that point and is not left marked as building.
  struct Finish {
    ElementBase& e;
    ~Finish() {
      // Subscribe to the new sources before leaving the old ones, so a source that stays
      // is never seen unwatched.
      for (auto& d : e.newDeps_) d.source->addDependent(&e);
      for (auto& d : e.deps_) {
        bool kept = std::any_of(e.newDeps_.begin(), e.newDeps_.end(),
                                [&](const Dep& n) { return n.source == d.source; });
        if (!kept) d.source->removeDependent(&e);
      }
      e.deps_ = std::move(e.newDeps_);
      e.newDeps_.clear();
      e.built_ = true;
      e.stale_ = false;
      e.forced_ = false;
      e.building_ = false;
    }
  } finish{*this};
  Ref ref(*this);
  performBuild(ref);
}

void ElementBase::valueChanged() {
  ++version_;
  markDependentsStale();
}

void ElementBase::markDependentsStale() {
  if (dependents_.empty()) return;
  std::vector<ElementBase*> stack(dependents_.begin(), dependents_.end());
  while (!stack.empty()) {
    ElementBase* e = stack.back();
    stack.pop_back();
    // In a diamond where B and C watch A and D watches both, D is marked through the first path
    // and skipped on the second.
    if (e->stale_ || e->disposed_) continue;  // a stale element's dependents are stale too
    e->stale_ = true;
    if (e->listeners_ > 0) e->container_.enqueueRefresh(e);
    stack.insert(stack.end(), e->dependents_.begin(), e->dependents_.end());
  }
}

// A build that watches one source twice records two deps but is entered here once; the second
// removal then finds nothing and returns.
void ElementBase::addDependent(ElementBase* d) {
  if (std::find(dependents_.begin(), dependents_.end(), d) == dependents_.end())
    dependents_.push_back(d);
}

void ElementBase::removeDependent(ElementBase* d) {
  auto it = std::find(dependents_.begin(), dependents_.end(), d);
  if (it == dependents_.end()) return;
  *it = dependents_.back();
  dependents_.pop_back();
  if (!hasSubscribers()) container_.enqueueDisposalCheck(this);
}

void ElementBase::removeListener() {
  if (listeners_ > 0) --listeners_;
  if (!hasSubscribers()) container_.enqueueDisposalCheck(this);
}

void ElementBase::dispose() {
  if (disposed_) return;
  // Runs before disposed_ is set, so disposers still see the element as live.
  tearDownBuild();
  detachFromSources();
  disposed_ = true;
}

void ElementBase::detachFromSources() {
  auto deps = std::move(deps_);
  deps_.clear();
  for (auto& d : deps) d.source->removeDependent(this);
}

void logListenerFailure(const std::string& holder, std::exception_ptr e) {
  async::logMessage(async::LogSeverity::warning,
                    "Listener of " + holder + " failed: " + async::describeError(e));
}

}  // namespace tw::state::detail

namespace tw::state {

void Ref::record(detail::ElementBase* source, std::unique_ptr<detail::SelectBase> select) {
  if (source == &self_) throw CircularDependencyError(self_.name());
  self_.newDeps_.push_back(detail::ElementBase::Dep{source, source->version(), std::move(select)});
}

}  // namespace tw::state
