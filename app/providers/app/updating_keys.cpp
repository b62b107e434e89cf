/*
 * Tracks which keys are busy, for callers that may overlap on the same key. Each start hands out a
 * token, and the key leaves the published list when its last token is returned or when it is
 * discarded outright. The token sets and scopes change together with that list, and
 * isUpdatingProvider answers for one key by searching it.
 */
#include "providers/app/updating_keys.h"

#include <algorithm>

#include "providers/app/runtime_providers.h"

namespace tw {

const state::NotifierProvider<UpdatingKeys> updatingKeysProvider("updatingKeysProvider",
                                                                 state::Lifetime::keepAlive);

const state::Family<std::string, state::Provider<bool>> isUpdatingProvider =
    state::providerFamily<bool, std::string>("isUpdatingProvider", state::Lifetime::autoDispose,
                                             [](state::Ref& ref, const std::string& key) {
                                               const auto& keys = ref.watch(updatingKeysProvider);
                                               return std::find(keys.begin(), keys.end(), key) !=
                                                      keys.end();
                                             });

UpdatingKeySet UpdatingKeys::build(state::Ref& ref) {
  ref.listen(coreStatusProvider, [this](const CoreStatus*, const CoreStatus& next) {
    // Any status other than connected ends the core keys, not just disconnected.
    if (next != CoreStatus::connected) discardCoreScope();
  });
  return {};
}

int64_t UpdatingKeys::start(const std::string& key, UpdatingScope scope) {
  const int64_t token = ++counter_;
  tokens_[key].insert(token);
  // The latest start decides the scope for the whole key, whatever earlier tokens were started
  // with.
  scopes_[key] = scope;
  const auto& current = value();
  if (std::find(current.begin(), current.end(), key) == current.end()) {
    auto next = current;
    next.push_back(key);
    setValue(std::move(next));
  }
  return token;
}

// With tokens 1 and 2 held, returning 1 keeps the key and returning 2 drops it. A token from
// before a discard is not in the new set, so a late stop cannot end a newer start.
void UpdatingKeys::stop(const std::string& key, int64_t token) {
  auto it = tokens_.find(key);
  if (it == tokens_.end()) return;
  it->second.erase(token);
  if (it->second.empty()) discard({key});
}

void UpdatingKeys::stopKeys(const std::vector<std::string>& keys) { discard(keys); }

std::optional<UpdatingScope> UpdatingKeys::scopeOf(const std::string& key) const {
  auto it = scopes_.find(key);
  if (it == scopes_.end()) return std::nullopt;
  return it->second;
}

void UpdatingKeys::discard(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  for (const auto& k : keys) {
    tokens_.erase(k);
    scopes_.erase(k);
  }
  UpdatingKeySet kept;
  for (const auto& k : value()) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) kept.push_back(k);
  }
  // Unknown keys leave the size unchanged, and then nothing is published.
  if (kept.size() < value().size()) setValue(std::move(kept));
}

void UpdatingKeys::discardCoreScope() {
  // Collected first, because discard changes both the scopes and the list being walked.
  std::vector<std::string> core;
  for (const auto& k : value()) {
    auto it = scopes_.find(k);
    if (it != scopes_.end() && it->second == UpdatingScope::core) core.push_back(k);
  }
  discard(core);
}

}  // namespace tw
