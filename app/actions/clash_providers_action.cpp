/*
 * Keeps rule-provider sources, their compiled copies and their records in step, and makes the
 * current profile pick up a change. Sources are compiled through services(), whose answer sets the
 * record's behavior and format; putProvider then stores the record and has the profile applied
 * again if it is a custom one that names the provider. Compiling is awaited, so putProvider reads
 * the record before and after it to notice edits made meanwhile. Failures to prepare or reload a
 * provider are logged, while failures to compile in putProvider reach its caller.
 */
#include "actions/clash_providers_action.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "core/core_method_exception.h"
#include "database/database.h"
#include "database/clash_providers_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "models/clash/references.h"
#include "actions/setup_action.h"
#include "providers/database/database_provider.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace fs = std::filesystem;

const state::NotifierProvider<ClashProvidersAction> clashProvidersActionProvider(
    "clashProvidersActionProvider", state::Lifetime::keepAlive);

namespace {

// Errors are dropped: a file that cannot be removed stays behind without stopping the caller.
void deleteIfExists(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) fs::remove_all(path, ec);
}

// The answer holds the behavior's name first and the format's name second.
ClashProvider withAnswer(ClashProvider provider,
                         const std::pair<std::string, std::string>& answer) {
  provider.behavior = Enum<RuleProviderBehavior>::byName(answer.first);
  provider.format = Enum<RuleProviderFormat>::byName(answer.second);
  return provider;
}

}  // namespace

// Does nothing when the file the core loads is already there. A failure to compile or store is
// logged and the provider comes back unchanged, so the caller cannot tell from the result that
// preparing failed.
async::Future<ClashProvider> ClashProvidersAction::prepare(ClashProvider provider) {
  const AppPath& paths = ports().appPaths();
  std::error_code ec;
  if (fs::exists(provider.corePath(paths), ec)) co_return provider;
  std::exception_ptr failure;
  try {
    // Only a remote provider whose source is missing is downloaded; a source already on disk is
    // just compiled again.
    const bool download = provider.isRemote() && !fs::exists(provider.path(paths), ec);
    auto compiled = compile(provider, download);
    ClashProvider result = co_await compiled;
    // The record is written back only when compiling changed it, for example when it found another
    // format.
    if (!(result == provider)) {
      auto stored = services().upsertRow(result);
      co_await stored;
    }
    co_return result;
  } catch (...) {
    failure = std::current_exception();
  }
  commonPrint().log("prepare rule set " + provider.label + ": " + compactError(failure),
                    LogLevel::warning);
  co_return provider;
}

// An empty URL compiles the source already on disk under that file name; compileContent relies on
// the same rule for its staged file.
async::Future<ClashProvider> ClashProvidersAction::compile(ClashProvider provider, bool download) {
  const AppPath& paths = ports().appPaths();
  fs::create_directories(provider.path(paths).parent_path());
  auto answer = services().compileRuleSet(provider.fileName(), download ? provider.url : "");
  const auto kind = co_await answer;
  ClashProvider result = withAnswer(std::move(provider), kind);
  // A stale compiled copy must not outlive a change to classical or mrs.
  if (!result.isCompiled()) deleteIfExists(result.compiledPath(paths));
  co_return result;
}

// Compiles the new content under a staging name and moves it over the live files only after that
// succeeded, so content that does not compile leaves the provider's present files untouched.
async::Future<ClashProvider> ClashProvidersAction::compileContent(ClashProvider provider,
                                                                  std::string content) {
  const AppPath& paths = ports().appPaths();
  const std::string stagingName = provider.fileName() + ".new";
  const fs::path staging = provider.path(paths).parent_path() / stagingName;
  fs::path stagingCompiled = staging;
  // `+=` extends the file name where `/` would add a folder: "a.new" becomes "a.new.mrs", the
  // place where the compiled copy is expected.
  stagingCompiled += ".mrs";
  std::exception_ptr failure;
  ClashProvider result;
  try {
    fs::create_directories(staging.parent_path());
    {
      // The inner scope closes the file before it is compiled, and the explicit flush brings a
      // failed write to light here.
      std::ofstream out(staging, std::ios::binary | std::ios::trunc);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
      if (!out.flush()) throw std::runtime_error("Could not write " + staging.string());
    }
    auto answer = services().compileRuleSet(stagingName, "");
    const auto kind = co_await answer;
    result = withAnswer(provider, kind);
    if (result.isCompiled()) {
      fs::rename(stagingCompiled, result.compiledPath(paths));
    } else {
      deleteIfExists(result.compiledPath(paths));
    }
    // The source moves last, so a failure in any step above leaves the old source in place.
    fs::rename(staging, result.path(paths));
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs on both paths: it clears what a failure left behind, and any staged compiled copy when
  // the answer is a kind that keeps none.
  deleteIfExists(staging);
  deleteIfExists(stagingCompiled);
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

void ClashProvidersAction::clearCache(const ClashProvider& provider) const {
  const AppPath& paths = ports().appPaths();
  deleteIfExists(provider.path(paths));
  deleteIfExists(provider.compiledPath(paths));
}

// Falls back to the database while the holder has no value yet; otherwise putProvider could take
// an existing provider for a deleted one.
async::Future<std::optional<ClashProvider>> ClashProvidersAction::stored(int64_t id) const {
  auto& holder = container().notifier(clashProvidersProvider);
  std::vector<ClashProvider> providers;
  if (const auto* published = holder.state().valueOrNull()) {
    providers = *published;
  } else {
    auto fresh = read(databaseProvider)->clashProvidersDao().query().get();
    providers = co_await fresh;
  }
  // `providers` is a local copy, so moving an element out leaves the published list intact.
  for (auto& p : providers)
    if (p.id == id) co_return std::move(p);
  co_return std::nullopt;
}

// Given content is compiled from staging; otherwise a remote provider is fetched when it is new,
// refreshed or has another file name; in the remaining cases no source is compiled. `previous` is
// the provider as it was before the caller's edit, none for a new one.
async::Future<ClashProvider> ClashProvidersAction::putProvider(
    ClashProvider provider, std::optional<std::string> content,
    std::optional<ClashProvider> previous, bool refresh) {
  auto readBefore = stored(provider.id);
  const std::optional<ClashProvider> before = co_await readBefore;
  // A label-only edit of a remote provider keeps its source.
  bool fetch = provider.isRemote() &&
               (refresh || !(previous && previous->fileName() == provider.fileName()));
  ClashProvider result = provider;
  if (content) {
    auto compiled = compileContent(provider, *content);
    result = co_await compiled;
  } else if (fetch) {
    auto compiled = compile(provider, true);
    result = co_await compiled;
  }
  ClashProvider record = result;
  // Without an earlier record there is nothing to merge with, and a missing one afterwards does
  // not mean it was deleted.
  if (before) {
    auto readAfter = stored(provider.id);
    const std::optional<ClashProvider> after = co_await readAfter;
    // Deleted or pointed elsewhere meanwhile: that edit wins and our fresh files go.
    if (!after || after->fileName() != before->fileName()) {
      // When the winning record uses the same file name as the result, the files are its own and
      // must stay.
      if (!after || after->fileName() != result.fileName()) clearCache(result);
      co_return after ? *after : result;
    }
    // Starting from `after` keeps edits to the fields not set below. If the label was A, became B
    // during the wait and the caller still passes A, B stays; if the caller passes C, C wins.
    record = *after;
    record.url = result.url;
    record.behavior = result.behavior;
    record.format = result.format;
    // A rename made meanwhile wins over a label the caller did not change.
    if (result.label != before->label) record.label = result.label;
  }
  container().notifier(clashProvidersProvider).put(record);
  // The old files go only when the stored record uses another file name; under the same name they
  // are the files still in use.
  if (previous && previous->fileName() != record.fileName()) clearCache(*previous);
  // New content changes the file even when the record stays equal, so it counts as a fetch for the
  // steps below.
  if (content) fetch = true;
  // Nothing but the file's content changed, so reloading this one provider is tried before
  // applying the whole profile.
  if (fetch && before && record == *before) {
    reloadIfReferenced(record).ignore();
    co_return record;
  }
  // The profile may still name the provider by its former label, so both are looked for.
  std::set<std::string> names{record.label};
  if (previous) names.insert(previous->label);
  // Not awaited: the caller gets the record without waiting for the reference check, whose failure
  // is ignored.
  applyIfReferenced(ReferenceKind::rule, std::move(names), fetch).ignore();
  co_return record;
}

void ClashProvidersAction::delProvider(const ClashProvider& provider) {
  container().notifier(clashProvidersProvider).del(provider.id);
  clearCache(provider);
}

// None for a profile of any other type, which ends the callers' checks without applying anything.
std::optional<int64_t> ClashProvidersAction::currentCustomProfileId() const {
  const std::optional<Profile> current = currentProfile();
  if (!current || current->type != ProfileType::custom) return std::nullopt;
  return current->id;
}

namespace {

bool anyNamed(const std::vector<std::string>& candidates, const std::set<std::string>& names) {
  for (const auto& c : candidates)
    if (names.contains(c)) return true;
  return false;
}

}  // namespace

// Proxy names are looked for in the `use` lists of the profile's groups. Rule names are looked for
// first in the overrides, already in memory, and then in the stored rules, so a hit in the
// overrides spares the query.
async::Future<bool> ClashProvidersAction::isReferenced(int64_t profileId, ReferenceKind kind,
                                                       std::set<std::string> names) const {
  db::Database& db = *read(databaseProvider);
  if (kind == ReferenceKind::proxy) {
    auto reading = db.proxyGroupsDao().query(profileId).get();
    const std::vector<ProxyGroup> groups = co_await reading;
    for (const auto& g : groups)
      if (g.use && anyNamed(*g.use, names)) co_return true;
    co_return false;
  }
  for (const auto& p : read(profilesProvider))
    if (p.id == profileId && anyNamed(overridesRuleSets(p.overrides), names)) co_return true;
  auto reading = db.rulesDao().queryProfileRules(profileId).get();
  const db::RulesDao::Rules rules = co_await reading;
  for (const auto& row : rules)
    if (anyNamed(ruleRuleSets(db::toRule(row)), names)) co_return true;
  co_return false;
}

async::Future<void> ClashProvidersAction::applyIfReferenced(ReferenceKind kind,
                                                            std::set<std::string> names,
                                                            bool force) {
  const std::optional<int64_t> id = currentCustomProfileId();
  if (!id) co_return;
  auto asking = isReferenced(*id, kind, std::move(names));
  if (co_await asking) container().notifier(setupActionProvider).applyProfileDebounce(force);
}

// Looks through the groups' `proxies` lists, whereas isReferenced reads `use`. The first hit is
// enough, and the apply is not forced.
async::Future<void> ClashProvidersAction::applyIfProxiesNamed(std::set<std::string> names) {
  const std::optional<int64_t> id = currentCustomProfileId();
  if (!id) co_return;
  auto reading = read(databaseProvider)->proxyGroupsDao().query(*id).get();
  const std::vector<ProxyGroup> groups = co_await reading;
  for (const auto& g : groups) {
    if (g.proxies && anyNamed(*g.proxies, names)) {
      container().notifier(setupActionProvider).applyProfileDebounce(false);
      co_return;
    }
  }
}

async::Future<void> ClashProvidersAction::reloadIfReferenced(ClashProvider provider) {
  const std::optional<int64_t> id = currentCustomProfileId();
  if (!id) co_return;
  auto asking = isReferenced(*id, ReferenceKind::rule, {provider.label});
  if (!co_await asking) co_return;
  std::exception_ptr failure;
  try {
    auto reloading = services().updateExternalProvider(provider.label);
    const std::string message = co_await reloading;
    // An empty message means the reload worked. A message and an exception both lead to the full
    // apply below, but only the exception is logged.
    if (message.empty()) co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    commonPrint().log("reload " + provider.label + " failed: " + compactError(failure),
                      core::coreFailureLogLevel(failure));
  // The core could not reload it alone: the whole profile goes in again.
  container().notifier(setupActionProvider).applyProfileDebounce(true);
}

async::Future<std::vector<Profile>> ClashProvidersAction::profilesUsing(
    const ClashProvider& provider) {
  return profilesReferencing(ReferenceKind::rule, provider.label);
}

async::Future<std::vector<Profile>> ClashProvidersAction::profilesReferencing(ReferenceKind kind,
                                                                              std::string name) {
  db::Database& db = *read(databaseProvider);
  std::set<int64_t> ids;
  if (kind == ReferenceKind::rule) {
    auto reading = db.rulesDao().profileIdsUsingRuleProvider(name);
    ids = co_await reading;
  } else {
    auto reading = db.proxyGroupsDao().profileIdsUsing(name);
    ids = co_await reading;
  }
  std::vector<Profile> kept;
  const std::set<std::string> names{name};
  for (const auto& p : read(profilesProvider)) {
    // The query's ids do not cover names held in overrides, so those are checked here, for custom
    // profiles only.
    const bool byOverrides = kind == ReferenceKind::rule && p.type == ProfileType::custom &&
                             anyNamed(overridesRuleSets(p.overrides), names);
    if (ids.contains(p.id) || byOverrides) kept.push_back(p);
  }
  co_return kept;
}

// The port keeps a pointer to the container, which must outlive it. The notifier is looked up at
// each call, not while binding.
void bindProvidersPorts(ActionPorts& ports, state::Container& container) {
  auto* c = &container;
  ports.neighbours.prepareRuleProvider = [c](ClashProvider provider) {
    return c->notifier(clashProvidersActionProvider).prepare(std::move(provider));
  };
}

}  // namespace tw
