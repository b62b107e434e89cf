/*
 * Holds the external providers the core reports, replaced as a whole by a sync or one entry at a
 * time by name.
 */
#include "providers/app/external_providers.h"

#include "providers/core_handler.h"

namespace tw {

const state::NotifierProvider<Providers> providersProvider("providersProvider",
                                                           state::Lifetime::keepAlive);

async::Future<void> Providers::syncProviders() {
  auto core = container().read(coreHandlerProvider);
  // The core may answer after the holder is gone; the weak pointer lets that answer be dropped
  // without keeping the holder alive.
  std::weak_ptr<state::Notifier<std::vector<ExternalProvider>>> weak = shared();
  return core->getExternalProviders().then([weak](const std::vector<ExternalProvider>& list) {
    if (auto self = weak.lock()) self->setValue(list);
  });
}

void Providers::setProvider(const std::optional<ExternalProvider>& provider) {
  if (!provider) return;
  const auto& list = value();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name != provider->name) continue;
    // The held list is const here, so the change is made in a copy and published through setValue.
    // Only the first entry with the name is replaced.
    auto copy = list;
    copy[i] = *provider;
    setValue(std::move(copy));
    return;
  }
}

}  // namespace tw
