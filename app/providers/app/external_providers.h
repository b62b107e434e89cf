// Providers: the external (proxy and rule) providers the core reports.
#pragma once

#include <optional>
#include <vector>

#include "models/app/external_provider.h"
#include "platform/async/future.h"
#include "platform/state/notifier.h"

namespace tw {

class Providers : public state::Notifier<std::vector<ExternalProvider>> {
 public:
  std::vector<ExternalProvider> build(state::Ref&) override { return {}; }
  // Replaces the list with the core's; a core failure reaches the caller and keeps the list.
  async::Future<void> syncProviders();
  // Replaces the entry of the same name; an unknown name is not added.
  void setProvider(const std::optional<ExternalProvider>& provider);
};

extern const state::NotifierProvider<Providers> providersProvider;

}  // namespace tw
