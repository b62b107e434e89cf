/*
 * Gives the application one place to run tasks and to tell the user about failures. Errors become
 * text through userFacingError(), and showFailure() hands that text to the messenger as a notice
 * or an alert. The messenger and the container are optional: without them, messages are dropped,
 * loading hooks are left out and the user agent falls back to its default.
 */
#include "providers/global_state.h"

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/installed.h"
#include "base/header_text.h"
#include "base/text_ext.h"
#include "core/core_method_exception.h"
#include "l10n/app_localizations.h"
#include "providers/errors/user_facing_error.h"
#include "providers/app/loading.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"

namespace tw {

// Has no default on purpose: a container that does not override it throws on the first read.
const state::Provider<std::shared_ptr<CoreHandler>> coreHandlerProvider(
    "coreHandlerProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<CoreHandler> {
      throw std::logic_error("coreHandlerProvider must be overridden with the core facade");
    });

GlobalState& globalState() {
  if (GlobalState* run = Installed<GlobalState>::current()) return *run;
  // A process without a run (tests, tools) keeps one of its own.
  static GlobalState runless;
  return runless;
}

// Uses the localized text when a catalog is loaded, else the exception's own message; something
// thrown that is not a std::exception then reads "unknown error".
std::string userFacingError(const std::exception_ptr& error) {
  std::shared_ptr<const AppLocalizations> l10n;
  try {
    l10n = currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    // Before the first catalog load (start-up's first steps, tests): the failure's own text.
    try {
      std::rethrow_exception(error);
    } catch (const core::CoreMethodException& e) {
      return e.message();
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }
  return userFacingErrorMessage(error, *l10n);
}

void logFailure(const std::optional<std::string>& title, const std::exception_ptr& error) {
  std::string line = compactError(error);
  // A title of "sync" and an error of "timeout" give "sync ===> timeout".
  if (title) line = *title + " ===> " + line;
  commonPrint().log(line, LogLevel::warning);
}

std::string GlobalState::ua() const {
  std::optional<std::string> globalUa;
  // Stored text may hold what no header line may: it is cleaned again where it is sent.
  if (container) {
    const auto& stored = container->read(patchClashConfigProvider).globalUa;
    if (stored) globalUa = headerText(*stored);
  }
  return takeFirstValid(globalUa, {std::optional<std::string>(defaultUa)});
}

// Returns before the text is made when there is no messenger. The title is used for alerts only; a
// silent notice carries just the text.
void GlobalState::showFailure(const std::exception_ptr& error, bool silence,
                              const std::optional<std::string>& title) {
  if (!messenger) return;
  const std::string text = userFacingError(error);
  if (silence) {
    messenger->showErrorNotifier(text);
  } else {
    messenger->showAlert(title.value_or(tipTitle), text);
  }
}

// A void task has no result to tell success by, so it is wrapped to yield true. An empty optional
// from safeRun then means failure and becomes false.
async::Future<bool> GlobalState::safeRunVoid(std::function<async::Future<void>()> task,
                                             SafeRunOptions options) {
  // Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
  std::function<async::Future<bool>()> valued = [task = std::move(task)] {
    return task().then([] { return true; });
  };
  return safeRun<bool>(std::move(valued), std::move(options))
      .then([](const std::optional<bool>& r) { return r.has_value(); });
}

// The hooks copy the container pointer and the tag, so they do not depend on this call's
// arguments. Without a tag or a container there are none, and the task runs with no loading mark.
SafeRunOptions GlobalState::loadingOptions(std::optional<LoadingTag> tag, bool silence,
                                           std::optional<std::string> title) {
  SafeRunOptions o;
  o.silence = silence;
  o.title = std::move(title);
  if (tag && container) {
    auto* c = container;
    auto t = *tag;
    o.onStart = [c, t] { c->notifier(loadingProvider(t)).start(); };
    o.onEnd = [c, t] { c->notifier(loadingProvider(t)).stop(); };
  }
  return o;
}

// An empty entry is an update that went well. From {none, A, none, B} the messenger gets A and B
// in one call and in that order; if all are empty, nothing is shown.
void GlobalState::reportFailures(const std::vector<std::optional<UpdatingMessage>>& results) {
  std::vector<UpdatingMessage> failures;
  for (const auto& s : results) {
    if (s) failures.push_back(*s);
  }
  if (!failures.empty() && messenger) messenger->showFailures(failures);
}

}  // namespace tw
