// RuleSetServices: what the providers action needs beyond the state holders: the core's rule-set
// compiler and provider reload, and the rule-provider table.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "models/app/clash_provider.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::core {
class CoreController;
}
namespace tw::db {
class Database;
}

namespace tw {

class RuleSetServices {
 public:
  virtual ~RuleSetServices() = default;
  // Reads the named file of the rule-provider cache folder (fetching `url` into it first when
  // given) and writes the name + ".mrs" next to it when it compiles: the behavior and format.
  virtual async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                            std::string url) = 0;
  // The core's message, empty on success.
  virtual async::Future<std::string> updateExternalProvider(std::string label) = 0;
  // Writes the row by id, bypassing the state holder.
  virtual async::Future<void> upsertRow(ClashProvider provider) = 0;
  // The core's text form of a compiled rule-set file, for its preview.
  virtual async::Future<std::string> dumpRuleSet(std::string path);
};

// The real one over the run's controller and database, which must outlive it.
std::shared_ptr<RuleSetServices> makeRuleSetServices(core::CoreController& controller,
                                                     db::Database& database);

// Reading it before the composition root overrides it fails.
extern const state::Provider<std::shared_ptr<RuleSetServices>> ruleSetServicesProvider;

}  // namespace tw
