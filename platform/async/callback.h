// Callback: a move-only `void()` callable, so tasks may own promises, buffers or unique handles.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tw::async {

class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_v<std::decay_t<F>&>>>
  // Not make_unique: that would instantiate a unique_ptr of every closure's own type too, a tenth
  // of the compile time of the units that chain futures.
  Callback(F&& f) : impl_(new Model<std::decay_t<F>>(std::forward<F>(f))) {}

  Callback(Callback&&) noexcept = default;
  Callback& operator=(Callback&&) noexcept = default;
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;

  explicit operator bool() const { return impl_ != nullptr; }
  void operator()() { impl_->call(); }

 private:
  struct Concept {
    virtual ~Concept() = default;
    virtual void call() = 0;
  };
  template <class F>
  struct Model final : Concept {
    template <class G>
    explicit Model(G&& g) : fn(std::forward<G>(g)) {}
    void call() override { fn(); }
    F fn;
  };
  std::unique_ptr<Concept> impl_;
};

}  // namespace tw::async
