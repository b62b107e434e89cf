// Listenable: a list of parameterless listeners that a value tells after each change.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace tw::ui {

class Listenable {
 public:
  using Listener = std::function<void()>;

  Listenable() = default;
  Listenable(const Listenable&) = delete;
  Listenable& operator=(const Listenable&) = delete;

  // Listeners are told in the order they were added; one removed while others are being told is
  // not told again.
  std::uint64_t addListener(Listener listener);
  void removeListener(std::uint64_t id);

 protected:
  ~Listenable() = default;
  void notifyListeners();

 private:
  std::map<std::uint64_t, std::shared_ptr<Listener>> listeners_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tw::ui
