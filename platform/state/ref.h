// Ref: what a holder's build uses to watch, read and listen to other holders and to clean up.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/state/container.h"
#include "platform/state/detail/typed_element.h"

namespace tw::state {

namespace detail {
template <class E, class S>
struct Select final : SelectBase {
  using Projection = std::decay_t<std::invoke_result_t<S&, decltype(std::declval<E&>().get())>>;
  Select(E& source, S selector, Projection seen)
      : source(source), selector(std::move(selector)), seen(std::move(seen)) {}
  bool changed() override {
    Projection now = selector(source.get());
    if (sameValue(now, seen)) return false;
    seen = std::move(now);
    return true;
  }
  E& source;
  S selector;
  Projection seen;
};
}  // namespace detail

// Valid only during the build it was passed to (and its onDispose callbacks).
class Ref {
 public:
  explicit Ref(detail::ElementBase& self) : self_(self) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  // The value, and a rebuild of this holder whenever it changes.
  template <class P>
  decltype(auto) watch(const P& p) {
    auto& src = self_.container().element(p);
    src.ensureFresh();
    record(&src, nullptr);
    return src.get();
  }
  // A projection of the value; this holder rebuilds only when the projection changes (==).
  template <class P, class S>
  auto watch(const P& p, S selector) {
    auto& src = self_.container().element(p);
    src.ensureFresh();
    using E = std::remove_reference_t<decltype(src)>;
    auto projection = selector(src.get());
    record(&src, std::make_unique<detail::Select<E, S>>(src, selector, projection));
    return projection;
  }
  // The value, without a dependency.
  template <class P>
  decltype(auto) read(const P& p) {
    return self_.container().read(p);
  }
  // The holder object of a notifier holder, without a dependency.
  template <class P>
  auto& notifier(const P& p) {
    return self_.container().notifier(p);
  }
  // fn(previous, next) on each change of p until this holder rebuilds or is disposed.
  // Keeps p alive like a watch does, without rebuilding this holder.
  template <class P, class F>
  void listen(const P& p, F fn, bool fireImmediately = false) {
    auto sub =
        std::make_shared<Subscription>(self_.container().listen(p, std::move(fn), fireImmediately));
    self_.buildSubscriptions_.push_back([sub] { sub->cancel(); });
  }
  // Runs when this build is replaced by a rebuild, and when the holder is disposed.
  void onDispose(std::function<void()> fn) { self_.disposers_.push_back(std::move(fn)); }
  // Rebuild this holder at the end of the turn (or at its next read).
  void invalidateSelf() { self_.invalidate(); }
  Container& container() const { return self_.container(); }
  const std::string& name() const { return self_.name(); }
  detail::ElementBase& element() const { return self_; }

 private:
  void record(detail::ElementBase* source, std::unique_ptr<detail::SelectBase> select);
  detail::ElementBase& self_;
};

}  // namespace tw::state
