// Installed<T>: the process-wide reference to one service that the run owns. The application
// holds the service as a member and an Installed<T> beside it; while that lives, the service's
// accessor reaches it, and afterwards nothing does.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

namespace tw {

template <class T>
class Installed {
 public:
  explicit Installed(T& service) : previous_(slot().exchange(&service)) {}
  ~Installed() { slot().store(previous_); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

  static T* current() { return slot().load(); }

  // What an accessor returns; reaching a service no run installed is a fault in the caller.
  static T& require(const char* what) {
    T* service = current();
    if (!service) throw std::logic_error(std::string(what) + " is not installed: no run owns it");
    return *service;
  }

 private:
  static std::atomic<T*>& slot() {
    static std::atomic<T*> installed{nullptr};
    return installed;
  }

  T* previous_;
};

// A service together with its installation, for members of the run: made, then installed;
// uninstalled, then destroyed.
template <class T>
struct InstalledService {
  template <class... Args>
  explicit InstalledService(Args&&... args) : service(std::forward<Args>(args)...) {}
  T service;
  Installed<T> installation{service};
};

}  // namespace tw
