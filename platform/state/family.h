// Family<Arg, P>: one holder per argument (members equal exactly when their arguments are), named
// "name(arg)".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/async/detail/key_text.h"
#include "platform/state/async_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

namespace tw::state {

// Members are made on first use and kept for the process (a member is only a key: its state
// lives in a container and follows the member's lifetime). Use on the UI thread.
// The argument's text comes from an ADL keyText(arg), a string, a number or an enum value.
template <class Arg, class P, class Hash = std::hash<Arg>>
class Family {
 public:
  using Maker = std::function<std::unique_ptr<P>(std::string memberName, const Arg& arg)>;
  Family(std::string name, Maker maker) : name_(std::move(name)), maker_(std::move(maker)) {}

  const P& operator()(const Arg& arg) const {
    auto it = members_.find(arg);
    if (it == members_.end()) {
      it = members_.emplace(arg, maker_(name_ + "(" + async::detail::keyTextOf(arg) + ")", arg))
               .first;
    }
    return *it->second;
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Maker maker_;
  mutable std::unordered_map<Arg, std::unique_ptr<P>, Hash> members_;
};

template <class T, class Arg, class Hash = std::hash<Arg>>
Family<Arg, Provider<T>, Hash> providerFamily(std::string name, Lifetime lifetime,
                                              std::function<T(Ref&, const Arg&)> build) {
  return Family<Arg, Provider<T>, Hash>(
      std::move(name), [lifetime, build](std::string member, const Arg& arg) {
        return std::make_unique<Provider<T>>(std::move(member), lifetime,
                                             [build, arg](Ref& ref) { return build(ref, arg); });
      });
}

// Members construct N from the argument (N(const Arg&)).
template <class N, class Arg, class Hash = std::hash<Arg>>
Family<Arg, NotifierProvider<N>, Hash> notifierFamily(std::string name, Lifetime lifetime) {
  return Family<Arg, NotifierProvider<N>, Hash>(
      std::move(name), [lifetime](std::string member, const Arg& arg) {
        return std::make_unique<NotifierProvider<N>>(std::move(member), lifetime,
                                                     [arg] { return std::make_shared<N>(arg); });
      });
}

template <class T, class Arg, class Hash = std::hash<Arg>>
Family<Arg, AsyncProvider<T>, Hash> asyncProviderFamily(
    std::string name, Lifetime lifetime, std::function<async::Future<T>(Ref&, const Arg&)> build,
    RetryRule retry = defaultRetry) {
  return Family<Arg, AsyncProvider<T>, Hash>(
      std::move(name), [lifetime, build, retry](std::string member, const Arg& arg) {
        return std::make_unique<AsyncProvider<T>>(
            std::move(member), lifetime, [build, arg](Ref& ref) { return build(ref, arg); }, retry);
      });
}

template <class N, class Arg, class Hash = std::hash<Arg>>
Family<Arg, AsyncNotifierProvider<N>, Hash> asyncNotifierFamily(std::string name, Lifetime lifetime,
                                                                RetryRule retry = defaultRetry) {
  return Family<Arg, AsyncNotifierProvider<N>, Hash>(
      std::move(name), [lifetime, retry](std::string member, const Arg& arg) {
        return std::make_unique<AsyncNotifierProvider<N>>(
            std::move(member), lifetime, [arg] { return std::make_shared<N>(arg); }, retry);
      });
}

}  // namespace tw::state
