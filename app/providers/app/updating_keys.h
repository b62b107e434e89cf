// UpdatingKeys: the keys of things being downloaded now, counted by tokens; core keys die with the
// core.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

namespace tw {

// Insertion-ordered set of keys.
using UpdatingKeySet = std::vector<std::string>;

class UpdatingKeys : public state::Notifier<UpdatingKeySet> {
 public:
  UpdatingKeySet build(state::Ref& ref) override;
  // A token unique for the process; the key stays while any of its tokens is held.
  int64_t start(const std::string& key, UpdatingScope scope = UpdatingScope::local);
  void stop(const std::string& key, int64_t token);
  // Drops the keys whatever tokens they hold.
  void stopKeys(const std::vector<std::string>& keys);
  std::optional<UpdatingScope> scopeOf(const std::string& key) const;

 private:
  void discard(const std::vector<std::string>& keys);
  void discardCoreScope();

  int64_t counter_ = 0;
  std::map<std::string, std::set<int64_t>> tokens_;
  std::map<std::string, UpdatingScope> scopes_;
};

extern const state::NotifierProvider<UpdatingKeys> updatingKeysProvider;
extern const state::Family<std::string, state::Provider<bool>> isUpdatingProvider;

}  // namespace tw
