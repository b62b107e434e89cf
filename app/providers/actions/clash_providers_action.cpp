/*
 * Keeps a rule set's source file and its compiled copy in step with the behavior and format the
 * rule-set service answers. prepare fills in a missing core file through compile and stores the
 * provider when the answer changed it. compileContent writes new text to a staging file, has that
 * compiled, and only then moves the results over the cache. Both hold a failure in an
 * exception_ptr until the catch block is left: prepare logs it, compileContent cleans up and
 * rethrows it.
 */
#include "providers/actions/clash_providers_action.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "common/base/app_path.h"
#include "common/base/common_print.h"
#include "common/base/compact_error.h"

namespace tw {

namespace fs = std::filesystem;

const state::NotifierProvider<ClashProvidersAction> clashProvidersActionProvider(
    "clashProvidersActionProvider", state::Lifetime::keepAlive);

namespace {

void deleteIfExists(const fs::path& path) {
  // The error_code overloads report file system errors without throwing, so the cleanup in
  // compileContent does not replace the failure it is about to rethrow.
  std::error_code ec;
  if (fs::exists(path, ec)) fs::remove_all(path, ec);
}

ClashProvider withAnswer(ClashProvider provider,
                         const std::pair<std::string, std::string>& answer) {
  provider.behavior = Enum<RuleProviderBehavior>::byName(answer.first);
  provider.format = Enum<RuleProviderFormat>::byName(answer.second);
  return provider;
}

}  // namespace

async::Future<ClashProvider> ClashProvidersAction::prepare(ClashProvider provider) {
  const AppPath& paths = ports().appPaths();
  std::error_code ec;
  // The file the core reads is all that counts: when it exists, neither the service nor the stored
  // row is touched.
  if (fs::exists(provider.corePath(paths), ec)) co_return provider;
  std::exception_ptr failure;
  try {
    // A remote provider is downloaded only while its source file is missing; with the source on
    // disk the url is not passed on.
    const bool download = provider.isRemote() && !fs::exists(provider.path(paths), ec);
    auto compiled = compile(provider, download);
    ClashProvider result = co_await compiled;
    // The row is written only when the answer changed the provider, so preparing an unchanged one
    // costs no database write.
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

async::Future<ClashProvider> ClashProvidersAction::compileContent(ClashProvider provider,
                                                                  std::string content) {
  const AppPath& paths = ports().appPaths();
  const std::string stagingName = provider.fileName() + ".new";
  // A file name of 12 gives 12.new beside the source file, and 12.new.mrs for its compiled form.
  const fs::path staging = provider.path(paths).parent_path() / stagingName;
  fs::path stagingCompiled = staging;
  stagingCompiled += ".mrs";
  std::exception_ptr failure;
  ClashProvider result;
  try {
    fs::create_directories(staging.parent_path());
    {
      // The inner scope closes the stream before the compile is requested, and the explicit flush
      // turns a failed write into an exception while the cache is still untouched.
      std::ofstream out(staging, std::ios::binary | std::ios::trunc);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
      if (!out.flush()) throw std::runtime_error("Could not write " + staging.string());
    }
    auto answer = services().compileRuleSet(stagingName, "");
    const auto kind = co_await answer;
    result = withAnswer(provider, kind);
    // An exception before this point, such as a rejected compile, skips both renames and leaves
    // the old cache files in place.
    if (result.isCompiled()) {
      fs::rename(stagingCompiled, result.compiledPath(paths));
    } else {
      deleteIfExists(result.compiledPath(paths));
    }
    fs::rename(staging, result.path(paths));
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached on success and on failure. After a success the staging source has already been renamed
  // away, so the first call finds nothing.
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

void bindProvidersPorts(ActionPorts& ports, state::Container& container) {
  // The bound function keeps this raw pointer and looks the action up on each call, so the
  // container must outlive the ports.
  auto* c = &container;
  ports.neighbours.prepareRuleProvider = [c](ClashProvider provider) {
    return c->notifier(clashProvidersActionProvider).prepare(std::move(provider));
  };
}

}  // namespace tw
