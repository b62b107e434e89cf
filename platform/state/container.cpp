// Container: element lookup across the container chain, end-of-turn flush and disposal.
#include "platform/state/container.h"

#include <algorithm>

#include "platform/async/log_sink.h"

namespace tw::state {

Container::Container(std::vector<Override> overrides, async::Scheduler& scheduler)
    : scheduler_(scheduler) {
  // If a provider is listed twice, the last override wins.
  for (auto& o : overrides) overrides_[o.provider] = std::move(o.build);
}

Container::Container(Container& parent, std::vector<Override> overrides)
    : parent_(&parent), scheduler_(parent.scheduler_) {
  for (auto& o : overrides) overrides_[o.provider] = std::move(o.build);
}

Container::~Container() {
  // Set first: from here on enqueues are ignored and elementBase() refuses to create elements
  // here, so disposers cannot add to elements_ during the loop.
  destroying_ = true;
  // Run every holder's disposers; then cut links into parent containers before freeing.
  for (auto& [p, e] : elements_) e->tearDownBuild();
  for (auto& [p, e] : elements_) {
    for (auto& d : e->deps_) {
      // Links inside this container need no cutting, as both ends are freed together. A parent's
      // element lives on and would keep a dangling dependent.
      if (&d.source->container() != this) {
        auto& deps = d.source->dependents_;
        deps.erase(std::remove(deps.begin(), deps.end(), e.get()), deps.end());
        if (!d.source->hasSubscribers()) d.source->container().enqueueDisposalCheck(d.source);
      }
    }
    e->deps_.clear();
    e->disposed_ = true;
  }
  elements_.clear();
}

// Recurses through declared dependencies: if C depends on B, B on A, and only A is overridden
// here, all three live here. An undeclared dependency is not seen, so resolve() would go on to the
// parent.
bool Container::livesHere(const detail::ProviderBase& p) const {
  if (overrides_.contains(&p) || elements_.contains(&p)) return true;
  return std::any_of(p.dependencies().begin(), p.dependencies().end(),
                     [this](const detail::ProviderBase* d) { return livesHere(*d); });
}

Container& Container::resolve(const detail::ProviderBase& p) {
  Container* c = this;
  while (c->parent_ && !c->livesHere(p)) c = c->parent_;
  return *c;
}

detail::ElementBase& Container::elementBase(const detail::ProviderBase& p) {
  Container& owner = resolve(p);
  if (auto it = owner.elements_.find(&p); it != owner.elements_.end()) return *it->second;
  // Elements that already exist can still be looked up during destruction; only new ones are
  // refused.
  if (owner.destroying_) throw DisposedError(p.name());
  auto ov = owner.overrides_.find(&p);
  const detail::OverrideBase* override = ov == owner.overrides_.end() ? nullptr : ov->second.get();
  if (p.isScoped() && !override) throw MissingOverrideError(p.name());
  auto created = p.createElement(owner, override);
  auto* raw = created.get();
  owner.elements_.emplace(&p, std::move(created));
  // Read without a watcher: an auto-dispose holder goes again at the end of the turn.
  if (p.lifetime() == Lifetime::autoDispose) owner.enqueueDisposalCheck(raw);
  return *raw;
}

void Container::invalidate(const detail::ProviderBase& p) {
  Container& owner = resolve(p);
  if (auto it = owner.elements_.find(&p); it != owner.elements_.end()) it->second->invalidate();
}

bool Container::exists(const detail::ProviderBase& p) const {
  const Container* c = this;
  while (c) {
    if (c->elements_.contains(&p)) return true;
    c = c->parent_;
  }
  return false;
}

std::vector<std::string> Container::aliveNames() const {
  std::vector<std::string> names;
  names.reserve(elements_.size());
  for (auto& [p, e] : elements_) names.push_back(p->name());
  std::sort(names.begin(), names.end());
  return names;
}

void Container::scheduleFlush() {
  // At most one flush is queued at a time, and a running one picks up new entries in its own loop.
  if (flushScheduled_ || flushing_ || destroying_) return;
  flushScheduled_ = true;
  // The container may be destroyed before the microtask runs; the expired token then tells the
  // callback not to touch this.
  std::weak_ptr<char> alive = life_;
  scheduler_.microtask([this, alive] {
    if (alive.expired()) return;
    flushScheduled_ = false;
    flush();
  });
}

void Container::enqueueRefresh(detail::ElementBase* e) {
  if (destroying_) return;
  refreshQueue_.push_back({e, e->lifeToken()});
  scheduleFlush();
}

void Container::enqueueDisposalCheck(detail::ElementBase* e) {
  if (destroying_ || e->provider().lifetime() != Lifetime::autoDispose) return;
  disposalQueue_.push_back({e, e->lifeToken()});
  scheduleFlush();
}

void Container::disposeElement(detail::ElementBase* e) {
  auto it = elements_.find(&e->provider());
  // The entry may be missing or already hold a newer element for the same provider.
  if (it == elements_.end() || it->second.get() != e) return;
  // Taken out of the map before dispose() runs, so a lookup made during disposal does not find the
  // dying element.
  auto owned = std::move(it->second);
  elements_.erase(it);
  owned->dispose();
}

void Container::flush() {
  if (flushing_) return;
  flushing_ = true;
  while (!refreshQueue_.empty() || !disposalQueue_.empty()) {
    while (!refreshQueue_.empty()) {
      auto p = refreshQueue_.front();
      refreshQueue_.pop_front();
      // life is tested first, since element may dangle once it has expired. A stale holder without
      // subscribers is left for its next read.
      if (p.life.expired() || p.element->isDisposed() || !p.element->hasSubscribers()) continue;
      try {
        p.element->ensureFresh();
      } catch (...) {
        async::logMessage(async::LogSeverity::warning,
                          "Rebuilding " + p.element->name() +
                              " failed: " + async::describeError(std::current_exception()));
      }
    }
    // Stops as soon as a refresh is queued, because a rebuild may subscribe to a holder waiting
    // here and so keep it.
    while (!disposalQueue_.empty() && refreshQueue_.empty()) {
      auto p = disposalQueue_.front();
      disposalQueue_.pop_front();
      if (p.life.expired() || p.element->isDisposed() || p.element->hasSubscribers()) continue;
      p.element->container().disposeElement(p.element);
    }
  }
  flushing_ = false;
}

}  // namespace tw::state
