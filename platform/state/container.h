// Container: holds the live state of every holder; root overrides seed it, child containers scope
// them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/async/scheduler.h"
#include "platform/state/detail/element.h"
#include "platform/state/detail/provider_base.h"
#include "platform/state/errors.h"
#include "platform/state/subscription.h"

namespace tw::state {

class Container {
 public:
  explicit Container(std::vector<Override> overrides = {},
                     async::Scheduler& scheduler = async::Scheduler::require());
  // A child: holders overridden here (and holders that declare them as dependencies) live
  // here; every other holder is shared with the parent, which must outlive the child.
  Container(Container& parent, std::vector<Override> overrides);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The current value (built on first read). The reference stays valid until the next change.
  template <class P>
  decltype(auto) read(const P& p) {
    return element(p).get();
  }
  // The holder object of a notifier holder, for calling its operations.
  template <class P>
  auto& notifier(const P& p) {
    auto& e = element(p);
    e.ensureFresh();
    return e.notifierObject();
  }
  // Calls fn(previous, next) after each published change; with fireImmediately also now,
  // with a null previous. Keep the subscription: destroying it stops listening.
  template <class P, class F>
  [[nodiscard]] Subscription listen(const P& p, F fn, bool fireImmediately = false) {
    auto& e = element(p);
    e.ensureFresh();
    using V = typename P::ValueType;
    std::function<void(const V*, const V&)> typed = std::move(fn);
    auto id = e.addTypedListener(typed);
    if (fireImmediately) {
      if (auto v = e.peek()) typed(static_cast<const V*>(nullptr), *v);
    }
    return Subscription(e.lifeToken(), [&e, id] { e.removeTypedListener(id); });
  }
  // Keeps a holder alive (as a listener would) until the subscription goes, e.g. while an
  // auto-dispose holder's operation is still running.
  template <class P>
  [[nodiscard]] Subscription keepAlive(const P& p) {
    auto& e = element(p);
    e.addListener();
    return Subscription(e.lifeToken(), [&e] { e.removeListener(); });
  }
  // Rebuild at the next read; at the end of the turn when watched. An async holder keeps its
  // previous value readable while it loads again. No-op for a holder that does not exist.
  void invalidate(const detail::ProviderBase& p);
  template <class P>
  decltype(auto) refresh(const P& p) {
    invalidate(p);
    return read(p);
  }
  bool exists(const detail::ProviderBase& p) const;

  // Runs pending recomputes and disposals now (they otherwise run at the end of the turn).
  void flush();
  async::Scheduler& scheduler() const { return scheduler_; }
  Container* parent() const { return parent_; }
  // Names of the holders alive in this container, for diagnostics.
  std::vector<std::string> aliveNames() const;

  // The element of a holder, created on first use in the container it resolves to.
  template <class P>
  typename P::ElementType& element(const P& p) {
    return static_cast<typename P::ElementType&>(elementBase(p));
  }
  detail::ElementBase& elementBase(const detail::ProviderBase& p);

  // Used by elements.
  void scheduleFlush();
  void enqueueRefresh(detail::ElementBase* e);
  void enqueueDisposalCheck(detail::ElementBase* e);

 private:
  Container& resolve(const detail::ProviderBase& p);
  bool livesHere(const detail::ProviderBase& p) const;
  void disposeElement(detail::ElementBase* e);

  struct Pending {
    detail::ElementBase* element;
    std::weak_ptr<char> life;
  };

  Container* parent_ = nullptr;
  async::Scheduler& scheduler_;
  std::unordered_map<const detail::ProviderBase*, std::shared_ptr<const detail::OverrideBase>>
      overrides_;
  std::unordered_map<const detail::ProviderBase*, std::unique_ptr<detail::ElementBase>> elements_;
  std::deque<Pending> refreshQueue_;
  std::deque<Pending> disposalQueue_;
  bool flushScheduled_ = false;
  bool flushing_ = false;
  bool destroying_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::state
