// Loading flags (one per LoadingTag) that stay up at least a second, so quick work does not
// flicker.
#pragma once

#include <optional>
#include <string>

#include "enum/enum.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"

namespace tw {

class Loading : public state::Notifier<bool> {
 public:
  static constexpr async::Duration kMinimum{1000};

  explicit Loading(LoadingTag tag) : tag_(tag) {}
  bool build(state::Ref& ref) override;
  void start();
  // Lowers the flag now, or when a second has passed since the latest start.
  void stop();
  LoadingTag tag() const { return tag_; }

 private:
  LoadingTag tag_;
  std::optional<async::TimePoint> startedAt_;
  async::Timer stopTimer_;
};

// Members print as "loadingProvider(profiles)".
inline std::string keyText(LoadingTag tag) { return std::string(Enum<LoadingTag>::name(tag)); }

extern const state::Family<LoadingTag, state::NotifierProvider<Loading>> loadingProvider;

}  // namespace tw
