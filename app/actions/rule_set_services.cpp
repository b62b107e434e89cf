/*
 * Forwards the rule-set calls to the core controller and the row write to the rule-provider table
 * through one shared interface. The implementing class is hidden here, so callers get it only from
 * the factory, and it keeps plain references to both arguments. The state provider has no default
 * value: it throws until something overrides it.
 */
#include "actions/rule_set_services.h"

#include <stdexcept>

#include "core/core_controller.h"
#include "database/clash_providers_dao.h"

namespace tw {

namespace {

class ControllerRuleSetServices : public RuleSetServices {
 public:
  ControllerRuleSetServices(core::CoreController& c, db::Database& d) : c_(c), d_(d) {}
  async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                    std::string url) override {
    return c_.compileRuleSet(std::move(name), std::move(url));
  }
  async::Future<std::string> updateExternalProvider(std::string label) override {
    return c_.updateExternalProvider(std::move(label));
  }
  async::Future<void> upsertRow(ClashProvider provider) override {
    return db::ClashProvidersDao(d_).put(std::move(provider));
  }
  async::Future<std::string> dumpRuleSet(std::string path) override {
    return c_.dumpRuleSet(std::move(path));
  }

 private:
  core::CoreController& c_;
  db::Database& d_;
};

}  // namespace

// Used by implementations that do not override it. It returns a failed future instead of throwing,
// so the error arrives where the caller awaits the text.
async::Future<std::string> RuleSetServices::dumpRuleSet(std::string) {
  return async::makeFailedFuture<std::string>(std::make_exception_ptr(
      std::runtime_error("The rule-set preview is not available in this build")));
}

std::shared_ptr<RuleSetServices> makeRuleSetServices(core::CoreController& controller,
                                                     db::Database& database) {
  return std::make_shared<ControllerRuleSetServices>(controller, database);
}

const state::Provider<std::shared_ptr<RuleSetServices>> ruleSetServicesProvider(
    "ruleSetServicesProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<RuleSetServices> {
      throw std::logic_error("Compiling rule sets is not available in this build");
    });

}  // namespace tw
