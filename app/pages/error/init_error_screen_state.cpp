/*
 * Runs the actions of the start-up error screen as coroutines over a shared Life record that can
 * outlive the screen object. Each public method hands its coroutine a shared_ptr to Life, so the
 * record stays valid across every co_await. The destructor clears the mounted flag and the busy
 * callback, and the coroutines test the flag before they show a snack bar. Texts come from the
 * loaded catalog or, failing that, from one chosen by the system language.
 */
#include "pages/error/init_error_screen_state.h"

#include <QLocale>

#include "base/compact_error.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_name.h"
#include "platform/async/async.h"

namespace tw {

namespace {

// The catalog may never have loaded (start-up failed first): then the system's language.
std::shared_ptr<const AppLocalizations> loadedTexts() {
  try {
    return currentAppLocalizations();
  } catch (const std::exception&) {
  }
  // A system locale that gives no match falls back to English, so there is a catalog to ask for in
  // either case.
  const auto system = l10n::getLocaleForString(QLocale::system().name().toStdString());
  return AppLocalizations::load(system.value_or(l10n::Locale{"en", {}, {}}));
}

std::string failedText(std::exception_ptr error) {
  return loadedTexts()->clearDataFailed(QString::fromStdString(compactError(error))).toStdString();
}

// Turns the result of clear into a plain value: null for success, the exception otherwise. The
// caller can then branch with an if and still co_await afterwards, which C++ does not allow inside
// a catch handler.
async::Future<std::exception_ptr> clearOutcome(const std::function<async::Future<void>()>& clear) {
  async::Promise<std::exception_ptr> outcome;
  clear().onDone([outcome](const async::Future<void>& done) {
    outcome.setValue(done.hasError() ? done.error() : nullptr);
  });
  return outcome.future();
}

}  // namespace

void InitErrorScreenState::Life::setBusy(bool value) {
  // Setting the same value again is dropped, so the callback hears changes only.
  if (busy == value) return;
  busy = value;
  if (onBusyChanged) onBusyChanged(value);
}

InitErrorScreenState::InitErrorScreenState(std::string error, std::string stackTrace,
                                           Operations operations)
    : life_(std::make_shared<Life>()) {
  life_->error = std::move(error);
  life_->stackTrace = std::move(stackTrace);
  life_->operations = std::move(operations);
}

InitErrorScreenState::~InitErrorScreenState() {
  // A coroutine that is still awaiting keeps Life alive; the flag and the emptied callback are
  // what stop it from reaching a screen that is gone.
  life_->mounted = false;
  life_->onBusyChanged = nullptr;
}

std::shared_ptr<const AppLocalizations> InitErrorScreenState::texts() { return loadedTexts(); }

std::string InitErrorScreenState::detailsText(const std::string& error,
                                              const std::string& stackTrace) {
  return "=== ERROR ===\n" + error + "\n\n=== STACK TRACE ===\n" + stackTrace;
}

async::Future<void> InitErrorScreenState::copyDetails() { return runCopy(life_); }
async::Future<void> InitErrorScreenState::clearData() { return runClearData(life_); }
async::Future<void> InitErrorScreenState::exit() { return runExit(life_); }

async::Future<void> InitErrorScreenState::runCopy(std::shared_ptr<Life> life) {
  // A clipboard failure is not caught: the snack bar then stays away.
  co_await life->operations.setClipboard(detailsText(life->error, life->stackTrace));
  if (life->mounted) life->operations.showSnackBar(loadedTexts()->copySuccess().toStdString());
}

async::Future<void> InitErrorScreenState::runClearData(std::shared_ptr<Life> life) {
  const bool confirmed = co_await life->operations.confirmClearData();
  // The screen may have closed while the question was open; then nothing is cleared, even after a
  // yes.
  if (!confirmed || !life->mounted) co_return;
  life->setBusy(true);
  const std::exception_ptr failure = co_await clearOutcome(life->operations.clearData);
  if (failure) {
    if (!life->mounted) co_return;
    life->setBusy(false);
    life->operations.showSnackBar(failedText(failure));
    co_return;
  }
  // Success leaves busy set and goes on to exit without testing mounted, because the data is
  // already cleared by now.
  co_await life->operations.exit();
}

async::Future<void> InitErrorScreenState::runExit(std::shared_ptr<Life> life) {
  life->setBusy(true);
  co_await life->operations.exit();
}

}  // namespace tw
