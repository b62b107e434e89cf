// The custom-profile import of ProfilesAction: the snapshot and the reader's failures, then the
// writes and the batch of provider loads.
#include <map>
#include <memory>
#include <utility>

#include "base/message_exception.h"
#include "base/snowflake.h"
#include "database/clash_providers_dao.h"
#include "database/custom_proxies_dao.h"
#include "database/custom_proxy_convert.h"
#include "database/database.h"
#include "database/proxy_groups_dao.h"
#include "l10n/app_localizations.h"
#include "models/app/profile_update.h"
#include "platform/async/combinators.h"
#include "platform/async/worker_pool.h"
#include "actions/profile_check.h"
#include "actions/clash_providers_action.h"
#include "actions/profiles_action.h"
#include "actions/resources_action.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/database_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "providers/global_state.h"

namespace tw {

namespace {

// Builds the localized text for a refused import. An unreadable file gets one general message, a
// bad rule type names the item with a fixed reason, and an entry problem leaves the switch to be
// shown with the reader's own detail.
std::string importFailureText(const CustomImportException& e) {
  const auto l10n = currentAppLocalizations();
  switch (e.issue()) {
    case CustomImportIssue::unreadable:
      return l10n->importConfigInvalid().toStdString();
    case CustomImportIssue::ruleType:
      return l10n->failedItem(QString::fromStdString(e.name()), l10n->ruleTextInvalid())
          .toStdString();
    case CustomImportIssue::entry:
      break;
  }
  return l10n->failedItem(QString::fromStdString(e.name()), QString::fromStdString(e.detail()))
      .toStdString();
}

// One provider's content to fetch or write after the records are stored.
struct LoadTask {
  // Names the task for the batch run below.
  std::string label;
  std::function<async::Future<void>()> run;
};

}  // namespace

// Gathers the names and sources already in use, then lets the reader turn the bytes into a plan
// against them. Nothing is written here; importCustomProfile carries the plan out. A
// CustomImportException comes out as a MessageException with the localized text, while other
// failures pass through as they are.
async::Future<CustomProfileImport> ProfilesAction::readCustomImport(int64_t profileId,
                                                                    std::string bytes) {
  const std::vector<Profile> profiles = ports().data.profiles();
  db::Database& db = *read(databaseProvider);
  // The three queries are issued first and awaited together further down.
  auto providersRead = db.clashProvidersDao().query().get();
  auto proxiesRead = db.customProxiesDao().query().get();
  auto groupsRead = db.proxyGroupsDao().names(profileId).get();
  auto all =
      async::whenAllOf(std::move(providersRead), std::move(proxiesRead), std::move(groupsRead));
  const auto [providers, proxies, groupNames] = co_await all;

  CustomImportSnapshot snapshot;
  for (const Profile& p : profiles) {
    // The stored label and the real label can differ, so both count as taken.
    snapshot.profileLabels.insert(p.label);
    snapshot.profileLabels.insert(p.realLabel());
    // Profiles of other types have no address to match an import against, so they contribute just
    // their labels.
    if (p.type == ProfileType::url)
      snapshot.profileSources.push_back({{p.ageSecretKey, p.url}, p.realLabel()});
  }
  for (const ClashProvider& p : providers) {
    snapshot.ruleProviderLabels.insert(p.label);
    if (!p.url.empty()) snapshot.ruleProviderSources.push_back({{"", p.url}, p.label});
  }
  for (const db::RawCustomProxy& p : proxies) snapshot.proxies.push_back(p.definition);
  snapshot.groupNames = std::set<std::string>(groupNames.begin(), groupNames.end());

  std::optional<std::string> refusal;
  CustomProfileImport plan;
  try {
    // Snapshot and bytes are moved into the task, so the worker reads its own data and shares none
    // of it with this coroutine.
    auto reading =
        async::WorkerPool::shared().run([snapshot = std::move(snapshot), bytes = std::move(bytes)] {
          return readCustomProfileImport(snapshot, bytes);
        });
    plan = co_await reading;
  } catch (const CustomImportException& e) {
    refusal = importFailureText(e);
  }
  if (refusal) throw MessageException(*refusal);
  co_return plan;
}

// Carries out a plan in two stages: the records are handed to their notifiers first, while
// fetching and compiling is collected as tasks and run as one batch at the end. A load that fails
// therefore does not undo the records. Ids are made here, so links that the plan expresses by
// proxy name have to be translated to ids on the way.
async::Future<void> ProfilesAction::importCustomProfile(int64_t profileId,
                                                        CustomProfileImport plan) {
  state::Container& c = container();
  auto tasks = std::make_shared<std::vector<LoadTask>>();

  // Proxy providers become profiles of the library.
  for (const ImportedProvider& provider : plan.proxyProviders) {
    Profile p;
    p.id = snowflake().id();
    // The URL decides the kind: with one the profile is fetched by updateProfile, without one its
    // file is written from the content in the plan.
    p.type = provider.url.empty() ? ProfileType::file : ProfileType::url;
    p.label = provider.label;
    p.url = provider.url;
    p.ageSecretKey = provider.ageSecretKey;
    // One day in microseconds, 86,400,000,000. That exceeds 32 bits, so the LL suffix is needed to
    // keep the multiplication in 64 bits.
    p.autoUpdateDuration = 86400LL * 1000 * 1000;
    p.autoUpdate = true;
    c.notifier(profilesProvider).put(p);
    if (!provider.url.empty()) {
      tasks->push_back({provider.label, [this, p] { return updateProfile(p, true); }});
      continue;
    }
    const std::string content = provider.content;
    // This lambda is a coroutine and reads p and content from its closure after suspending, so the
    // LoadTask holding it must live until the returned future completes.
    tasks->push_back({provider.label, [this, p, content]() -> async::Future<void> {
                        ProfileUpdateContext context;
                        context.paths = &ports().appPaths();
                        auto* self = this;
                        // The file is checked by the core through this callback, with the path and
                        // key that the saving step passes in.
                        context.check = [self](const std::string& path, const std::string& key) {
                          return checkProfileFile(self->core(), path, key);
                        };
                        auto saving = saveProfileFile(context, p, content);
                        const Profile saved = co_await saving;
                        // The profile was put once before its file existed; this stores what
                        // saving returned for it.
                        container().notifier(profilesProvider).put(saved);
                      }});
  }
  // Rule providers: remote ones are fetched, inline ones compiled from their content.
  for (const ImportedProvider& imported : plan.ruleProviders) {
    ClashProvider provider = ClashProvider::create(imported.label, imported.url);
    provider.id = snowflake().id();
    // Starting values: compiling returns the provider with the behavior and format the core found.
    provider.behavior = RuleProviderBehavior::classical;
    provider.format = RuleProviderFormat::yaml;
    // The row goes in before its load runs, because putProvider treats a provider deleted
    // meanwhile as unwanted and stores nothing.
    c.notifier(clashProvidersProvider).put(provider);
    auto* cc = &c;
    if (!imported.url.empty()) {
      tasks->push_back({imported.label, [cc, provider] {
                          return cc->notifier(resourcesActionProvider).updateRuleProvider(provider);
                        }});
    } else {
      const std::string content = imported.content;
      tasks->push_back({imported.label, [cc, provider, content] {
                          // The resulting provider is dropped, as a task returns a future without
                          // a value.
                          return cc->notifier(clashProvidersActionProvider)
                              .putProvider(provider, content)
                              .then([](const ClashProvider&) {});
                        }});
    }
  }
  // Custom proxies, then every name's id over the whole list (the last of a name wins).
  CustomProxyList proxies;
  for (const Json& definition : plan.proxies) {
    CustomProxy proxy;
    proxy.id = snowflake().id();
    proxy.definition = definition;
    proxies.push_back(std::move(proxy));
  }
  auto& customProxies = c.notifier(customProxiesProvider);
  if (!proxies.empty()) customProxies.putAll(proxies);
  db::Database& db = *read(databaseProvider);
  std::vector<CustomProxy> stored;
  // The list in memory is used when it is loaded; otherwise the rows are read from the database
  // and converted.
  if (const auto* published = customProxies.state().valueOrNull()) {
    stored = *published;
  } else {
    auto storedRead = db.customProxiesDao().query().get();
    const std::vector<db::RawCustomProxy> rows = co_await storedRead;
    for (const auto& row : rows) stored.push_back(db::toCustomProxy(row));
  }
  std::map<std::string, int64_t> idOfName;
  for (const CustomProxy& p : stored) idOfName[p.name()] = p.id;
  // Runs after the stored list so that an imported proxy wins its name. With stored A as 1 and
  // then 2, the first loop leaves A at 2; an imported A with id 3 then makes it 3.
  for (const CustomProxy& p : proxies) idOfName[p.name()] = p.id;

  ProxyGroupList groups = plan.groups;
  for (ProxyGroup& g : groups) {
    // The id and owner in the plan are overwritten, so the groups belong to the target profile
    // whatever the plan held. The rules below get the same treatment.
    g.id = snowflake().id();
    g.profileId = profileId;
  }
  c.notifier(proxyGroupsProvider(profileId)).setAll(groups);
  std::vector<Rule> rules = plan.rules;
  for (Rule& r : rules) {
    r.id = snowflake().id();
    r.profileId = profileId;
  }
  c.notifier(profileRulesProvider(profileId)).setAll(RuleRecords(std::move(rules)));
  DialerTargets dialers;
  // Dialers are stored by proxy id while the plan names the proxy. A name without an entry in the
  // map is skipped.
  for (const auto& [proxyName, dialer] : plan.dialers)
    if (auto it = idOfName.find(proxyName); it != idOfName.end()) dialers[it->second] = dialer;
  c.notifier(proxyDialersProvider(profileId)).setAll(std::move(dialers));
  const ProfileOverrides overrides = plan.overrides;
  // The overrides are set on the record as it is at the time of the update, so its other fields
  // keep their current values.
  c.notifier(profilesProvider).updateProfile(profileId, [overrides](const Profile& p) {
    Profile next = p;
    next.overrides = overrides;
    return next;
  });

  // Started last, when the records that the tasks refer to have been handed over. The import
  // completes once the batch does.
  auto loading = globalState().batchRun<LoadTask>(
      *tasks, [](const LoadTask& t) { return t.run(); }, [](const LoadTask& t) { return t.label; },
      std::nullopt);
  co_await loading;
}

}  // namespace tw
